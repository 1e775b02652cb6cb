/*
 * Checks how lists of links are written, read and shortened. A link has an index, an address and a
 * friendly name, and the rendition keeps a list of known links, so that a later URL can name one
 * by its index alone. The tests follow that list from both sides: what a reader finds in it, and
 * when a writer may rely on it. The last two cover when a changed URL, or one bound to another
 * attribute, goes out.
 */
#include "w2d/attributes/url.h"

#include "support/w2d_streams.h"

namespace {

using namespace support;

WT_URL urlOf(std::initializer_list<WT_URL_Item> items) {
    WT_URL url;
    for (const WT_URL_Item& item : items) url.url_list().add(item);
    return url;
}

/// Index, address and friendly name of each item.
std::string listing(const WT_URL_Base& url) {
    std::string text;
    for (const WT_URL_Item& item : url.url_list()) {
        text += std::to_string(item.index()) + '|' + item.address().ascii() + '|' +
                item.friendly_name().ascii() + ';';
    }
    return text;
}

TEST(Url, ListsItsLinksFrom0037) {
    const WT_URL url = urlOf({{1, "a.dwf", "The plan"}, {2, "b.dwf"}});
    const std::string form = "(URL (1 a.dwf 'The plan') (2 b.dwf ''))";
    expectForms(url, "\r\n" + form, form, 37);
    expectForms(WT_URL(), "\r\n(URL)", "(URL)");
    // Version 36 has room for one bare address, so the second link, the indexes and the names are
    // dropped.
    EXPECT_EQ(writtenAscii(url, 36), "\r\n(URL a.dwf)");
}

TEST(Url, ReadsEveryKindOfItem) {
    // The last case shows the rules for a bare index. The first 5 takes "a|A", since the earlier
    // definition wins over (5 b B), and it is listed with index -1. The first 6 is not defined yet
    // and adds nothing, while the one after (6 c C) yields "c|C".
    const struct {
        const char* body;
        int version;
        const char* items;
    } cases[] = {
        {"(URL 'a b' more)", 36, "0|a b|;"},
        {"(URL )", 36, ""},
        {"(URL '')", 36, "0||;"},
        {"(URL 'a b' more)", 37, ""},
        {"(URL (5 a A)(5 b B) 5 6 (6 c C)\t6 )", 37, "5|a|A;5|b|B;-1|a|A;6|c|C;-1|c|C;"},
    };
    for (const auto& each : cases) {
        expectReads<WT_URL>(
            each.body, [&](const WT_URL& read) { EXPECT_EQ(listing(read), each.items); },
            each.version);
    }
    EXPECT_EQ(resultOfReading("(URL (1 a b c))"), WT_Result::Corrupt_Data);
    EXPECT_EQ(resultOfReading("(URL a)"), WT_Result::Corrupt_Data);
}

TEST(Url, SharesTheTextsOfALinkThatIsNamedAgain) {
    Reader reader("(AttributeURL (5 a A))(URL 5 5)");
    EXPECT_EQ(reader.processAll(), WT_Result::End_Of_Stream_Opcode);
    EXPECT_EQ(listing(reader.rendition().attribute_url()), "5|a|A;");
    ASSERT_EQ(listing(reader.rendition().url()), "-1|a|A;-1|a|A;");
    for (const WT_URL_Item& item : reader.rendition().url().url_list()) {
        // Compares addresses in memory, not contents: both items must point to the text held by
        // the rendition's list rather than to copies.
        EXPECT_EQ(&item.address(), &reader.rendition().url_list().find(5)->address());
    }
}

TEST(Url, ShrinksToAnIndexOnlyWhereAReaderFindsTheLink) {
    Writer writer(Form::Binary);
    const auto write = [&](const WT_URL& url) {
        EXPECT_OK(url.serialize(writer.file));
        return writer.takeText();
    };
    const WT_URL url = urlOf({{1, "a", "A"}, {2, "b", "B"}});
    // Only link 1 enters the desired list. That alone is not enough to shorten it, as the first
    // write shows: it must also have gone out in this stream. Link 2 is never listed, so it is
    // spelled out each time.
    writer.file.desired_attribute_state().url_list().add(url.url_list()[0]);

    EXPECT_EQ(write(url), "(URL (1 a A) (2 b B))");
    EXPECT_EQ(write(url), "(URL 1 (2 b B))");
    // The index 1 is known, but with other texts, so an index alone would lead a reader to the
    // wrong link.
    EXPECT_EQ(write(urlOf({{1, "c", "C"}})), "(URL (1 c C))");

    // A new stream starts with no links written, so what the first one held must be forgotten on
    // closing and reopening.
    EXPECT_OK(writer.file.close());
    writer.stream = {};
    ASSERT_OK(writer.stream.open(writer.file, WT_File_Mode::Write));
    EXPECT_OK(url.serialize(writer.file));
    EXPECT_TRUE(asText(writer.stream.bytes).ends_with("(URL (1 a A) (2 b B))"));
}

TEST(Url, IsSyncedByItsLinksAfterTheCodePage) {
    Writer writer(Form::Binary);
    writer.file.desired_attribute_state().code_page() = WT_Code_Page(932);
    // The second URL differs from the first in its index only and is not written; the third has
    // another friendly name and is.
    for (const WT_URL& url :
         {urlOf({{1, "a", "A"}}), urlOf({{2, "a", "A"}}), urlOf({{1, "a", "B"}})}) {
        EXPECT_OK(url.sync(writer.file));
    }
    EXPECT_EQ(writer.takeText(), "(CodePage 932)(URL (1 a A))(URL (1 a B))");
}

TEST(AttributeUrl, GoesOutOnceBeforeTheAttributeItIsBoundTo) {
    Writer writer(Form::Binary);
    WT_Attribute_State& desired = writer.file.desired_attribute_state();
    desired.attribute_url().url_list().add({1, "a", "A"});
    desired.attribute_url().bind_to(WT_Visibility::kId);
    desired.fill().set(true);
    // The fill is written without the link. The first change of visibility brings it out, and the
    // second finds it unchanged, so V follows alone.
    for (const bool visible : {false, true}) {
        desired.visibility().set(visible);
        EXPECT_OK(writer.file.sync(RenditionBit::All));
    }
    EXPECT_EQ(writer.takeText(), "F(AttributeURL (1 a A))vV");
}

}  // namespace
