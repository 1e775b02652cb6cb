/*
 * Checks how one mime text is divided into type, subtype and options, how these are joined again
 * in both forms, and how many serial numbers reading them uses up.
 */
#include "w2d/metadata/embed.h"

#include "support/w2d_streams.h"

namespace {

using namespace support;

std::string partsOf(const WT_Embed& embed) {
    return embed.mime_type().ascii() + '|' + embed.mime_subtype().ascii() + '|' +
           embed.mime_options().ascii();
}

TEST(Embed, CutsTheMimeTextAtItsFirstSlashAndSemicolon) {
    // With a;b/c the semicolon comes first, so b, which lies between the two marks, becomes the
    // options and c the subtype. Later marks stay in the options, and a character outside ASCII
    // leaves all three parts empty.
    const std::pair<WT_Text_String, std::string> cases[] = {
        {"image/png", "image|png|"}, {"a/b;c/d;e", "a|b|c/d;e"},
        {"a;b/c", "a|c|b"},          {"a;b", "a||b"},
        {"plain", "plain||"},        {u"a/\u03A9", "||"},
    };
    for (const auto& [mime, parts] : cases) EXPECT_EQ(partsOf(WT_Embed(mime, "", "", "")), parts);
}

TEST(Embed, ReadsBackWhateverItsTextsHold) {
    const std::pair<WT_Embed, std::string> cases[] = {
        {{"image/png", "", "", ""}, "(Embed 'image/png;' '' '' '')"},
        {{"text/plain;a='b c'", "notes", u"\u03A9", "http://example.org/it's"},
         R"((Embed 'text/plain;a=\'b c\'' 'notes' "03A9" 'http://example.org/it\'s' ))"},
    };
    for (const auto& [embed, text] : cases) {
        const std::string expected = "\r\n" + text;
        EXPECT_EQ(writtenAscii(embed), expected);
        for (const Form form : {Form::Ascii, Form::Binary}) {
            expectReads<WT_Embed>(written(embed, form), [&](const WT_Embed& read) {
                EXPECT_EQ(writtenAscii(read), expected);
            });
        }
    }
}

TEST(Embed, TakesANumberFromTheFileForEachPartOfTheMimeTextItReads) {
    // Each embed uses three numbers and keeps the last, even the plain one with its empty subtype
    // and options: it takes 5 to 7, which leaves 8 as the next.
    Reader reader("(Layer 1 a)(Embed 'image/png;' '' '' '')(Embed plain '' '' '')");
    reader.next<WT_Layer>();
    EXPECT_EQ(reader.next<WT_Embed>().serial(), 4);
    EXPECT_EQ(reader.next<WT_Embed>().serial(), 7);
    EXPECT_EQ(reader.file.next_serial(), 8);
    EXPECT_EQ(WT_Embed("image/png", "", "", "").serial(), -1);
}

}  // namespace
