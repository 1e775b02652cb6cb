/*
 * Checks how a string is turned into an operand and back. Depending on its characters, its length
 * and the form of the stream, it goes out bare, quoted, as hexadecimal digits or as a counted run
 * of UTF-16 units. A counted run must not look like a binary block to a reader that skips it.
 * Where no other way is left, the string, and the objects tested here that hold it, must be
 * refused before a byte is written.
 */
#include "w2d/text/text_string.h"

#include <functional>
#include <memory>
#include <optional>

#include "support/w2d_streams.h"
#include "w2d/attributes/url.h"
#include "w2d/metadata/embed.h"
#include "w2d/metadata/metadata_string.h"
#include "w2d/metadata/named_view.h"
#include "w2d/metadata/view.h"
#include "w2d/metadata/viewport.h"
#include "w2d/text/font.h"
#include "w2d/text/font_extension.h"
#include "w2d/text/text.h"

namespace {

using namespace support;

Bytes writtenString(const WT_Text_String& text, Form form, bool forceQuotes = false) {
    Writer writer(form);
    EXPECT_OK(text.serialize(writer.file, forceQuotes));
    return writer.take();
}

/// The string that stands before a ')', at both paces; nothing if it is corrupt.
std::optional<WT_Text_String> readString(const Piece& operand) {
    std::optional<WT_Text_String> found[2];
    for (const Pace pace : kPaces) {
        Reader reader(bytes({" ", operand, ")"}), WT_Version::kDefault, pace);
        // The text starts with another value, so a read that reports success without setting it
        // shows up, for example with an empty operand.
        WT_Text_String text("before");
        const WT_Result result = reader.retry([&] { return text.materialize(reader.file); });
        // The slot stays empty, so the comparison after the loop also demands that both paces find
        // the operand corrupt.
        if (result == WT_Result::Corrupt_Data) continue;
        EXPECT_OK(result);
        EXPECT_OK(reader.retry([&] { return reader.file.expect_byte(')'); }));
        found[static_cast<int>(pace)] = text;
    }
    EXPECT_EQ(found[0], found[1]);
    return found[0];
}

TEST(TextString, IsQuotedOnlyWhenItMustBe) {
    // White space, brackets, an apostrophe or an empty string call for quotes. A double quote does
    // so only at the start, where it would open a hexadecimal string. Inside the quotes,
    // apostrophes and backslashes get a backslash.
    const struct {
        const char* text;
        const char* operand;
    } cases[] = {
        {"", "''"},
        {"Arial", "Arial"},
        {"a\"b", "a\"b"},
        {"two words", "'two words'"},
        {"it's \\", "'it\\'s \\\\'"},
        {"\"a", "'\"a'"},
        {"{(x)}", "'{(x)}'"},
        {"a\tb", "'a\tb'"},
        {"a\rb", "'a\rb'"},
        {"a\nb", "'a\nb'"},
    };
    for (const auto& [text, operand] : cases) {
        EXPECT_EQ(asText(writtenString(text, Form::Binary)), operand);
        EXPECT_EQ(readString(operand), WT_Text_String(text)) << operand;
    }
    EXPECT_EQ(asText(writtenString("Arial", Form::Ascii, true)), "'Arial'");
}

TEST(TextString, IsNotCountedWhenThatWouldLookLikeABinaryBlock) {
    // Counted, this would be '{', the count 2 and the bytes 20 7D 29 4E. A skip that takes 2 for a
    // block size finds 7D, a '}', as the second byte and stops too early, so the digits are used
    // even in binary form.
    EXPECT_EQ(asText(writtenString(u"\u7D20\u4E29", Form::Binary)), "\"7D204E29\"");
}

TEST(TextString, Utf16IsCountedOrHexadecimal) {
    const WT_Text_String text(u"\u4E2D\u6587");
    // The count 2 is in units, not bytes, and each unit has its low byte first: U+4E2D is 2D 4E.
    const Bytes counted = {0x7B, 0x02, 0x00, 0x00, 0x00, 0x2D, 0x4E, 0x87, 0x65, 0x7D};
    EXPECT_EQ(writtenString(text, Form::Binary), counted);
    EXPECT_EQ(asText(writtenString(text, Form::Ascii)), "\"4E2D6587\"");
    EXPECT_EQ(readString(counted), text);
    EXPECT_EQ(readString("\"4e2d6587\""), text);
    EXPECT_EQ(readString("\"\""), WT_Text_String());
}

TEST(TextString, ReadsBackWhenTooLongToQuote) {
    // Both are one past the limit of 65,535 characters between quotes: the first as 65,536 plain
    // characters, the second as 16,384 units of four digits each.
    for (const std::u16string& units :
         {std::u16string(65'536, u'x'), std::u16string(16'384, u'\u4E2D')}) {
        const auto read = readString(writtenString(WT_Text_String(units), Form::Ascii));
        ASSERT_TRUE(read);
        EXPECT_TRUE(read->unicode() == units);
    }
}

/// Too long to quote, so counted: 65,537 units, the 32,769th of which stands where a skip would
/// look for the '}' of a block, at byte 65,536.
WT_Text_String countedWith(char16_t middle) {
    std::u16string units(65'537, u'x');
    units[32'768] = middle;
    return WT_Text_String(units);
}

TEST(TextString, IsNotWrittenCountedWhereASkipWouldTakeItForABlock) {
    const WT_Text_String sound = countedWith(u'y');
    EXPECT_TRUE(sound.is_writable());
    expectSkips(bytes({"(Title ", writtenString(sound, Form::Ascii), ")"}));

    const WT_Text_String misread = countedWith(u'}');
    // Neither escape is left: the text is too long for quotes or digits, and its counted form
    // would be misread. Both forms refuse it.
    EXPECT_FALSE(misread.is_writable());
    for (const Form form : {Form::Ascii, Form::Binary}) {
        Writer writer(form);
        EXPECT_EQ(misread.serialize(writer.file), WT_Result::Not_Supported);
        EXPECT_EQ(writer.take(), Bytes());
    }
}

TEST(TextString, KeepsEveryObjectThatHoldsAnUnwritableTextOutOfTheStream) {
    const WT_Text_String misread = countedWith(u'}');
    WT_URL url;
    url.url_list().add(WT_URL_Item(1, "http://example.org/", misread));
    const WT_Point32 triangle[] = {{0, 0}, {9, 0}, {0, 9}};
    // Each holder has the unwritable text in a different place, some behind members that could be
    // written. An empty stream therefore shows that the check comes before the first byte of the
    // object, not when the text's turn comes.
    const std::function<std::unique_ptr<WT_Object>()> holders[] = {
        [&] { return std::make_unique<WT_Title>(misread); },
        [&] {
            return std::make_unique<WT_Text>(WT_Point32{1, 2}, misread);
        },
        [&] { return std::make_unique<WT_Font>(misread); },
        [&] { return std::make_unique<WT_Font_Extension>("a", misread); },
        [&] { return std::make_unique<WT_Embed>("a/b", "d", misread, "u"); },
        [&] {
            return std::make_unique<WT_View>(WT_Named_View({{0, 0}, {9, 9}}, misread));
        },
        [&] { return std::make_unique<WT_URL>(url); },
        [&] { return std::make_unique<WT_Viewport>(misread, WT_Contour_Set(triangle)); },
    };
    for (const auto& make : holders) {
        const std::unique_ptr<WT_Object> holder = make();
        for (const Form form : {Form::Ascii, Form::Binary}) {
            Writer writer(form);
            EXPECT_EQ(holder->serialize(writer.file), WT_Result::Not_Supported)
                << static_cast<int>(holder->object_id());
            EXPECT_EQ(writer.take(), Bytes()) << static_cast<int>(holder->object_id());
        }
    }
}

TEST(TextString, KeepsTheFormItWasReadIn) {
    // The byte E9 is not ASCII, but it is kept as one byte and becomes U+00E9 when asked for as
    // UTF-16.
    EXPECT_FALSE(WT_Text_String("Caf\xE9").is_ascii());
    EXPECT_EQ(WT_Text_String("Caf\xE9").unicode(), u"Caf\u00E9");
    EXPECT_EQ(readString("Caf\xE9")->ascii(), "Caf\xE9");
    EXPECT_EQ(readString("\"00410042\"")->unicode(), u"AB");
    // Equality includes the form a string is held in, so the same letters read as UTF-16 and as
    // bytes differ; equals_no_case looks at the letters alone.
    EXPECT_NE(readString("\"00410042\""), WT_Text_String("AB"));
    EXPECT_TRUE(WT_Text_String(u"Arial").equals_no_case("ARIAL"));
    EXPECT_NE(WT_Text_String(u"Arial"), WT_Text_String("ARIAL"));
}

TEST(TextString, RefusesMalformedOperands) {
    // A bare word may not contain an opening bracket or an apostrophe, digits must come in fours,
    // a count may not be negative, and a counted run must end in '}' right after its last unit.
    const Piece cases[] = {"(a",
                           "a'b",
                           "a{b",
                           "\"004100\"",
                           bytes({"{", le32(-1), "}"}),
                           bytes({"{", le32(1), "ab!"}),
                           "'" + std::string(65'536, 'x') + "'"};
    for (const Piece& operand : cases) EXPECT_EQ(readString(operand), std::nullopt);
    EXPECT_EQ(readString("'" + std::string(65'535, 'x') + "'")->length(), 65'535U);
    // A backslash also escapes in a bare word, so the blank and the ')' belong to the text.
    EXPECT_EQ(readString("\\ a\\)"), WT_Text_String(" a)"));
}

}  // namespace
