/*
 * Checks how a list of font names is written as quoted one-byte strings, read back and refused.
 * Helpers build a list from UTF-16 names and compare the names read with those expected.
 */
#include "w2d/text/trusted_font_list.h"

#include "support/w2d_streams.h"

namespace {

using namespace support;
using Names = std::vector<std::u16string_view>;

WT_Trusted_Font_List listOf(const Names& names) {
    WT_Trusted_Font_List list;
    for (const std::u16string_view name : names) list.add(WT_Trusted_Font_Item(name));
    return list;
}

void expectNames(const Piece& body, const Names& expected) {
    expectReads<WT_Trusted_Font_List>(body, [&](const WT_Trusted_Font_List& list) {
        Names names;
        for (const WT_Trusted_Font_Item& font : list) names.push_back(font.name().unicode());
        EXPECT_EQ(names, expected);
    });
}

TEST(TrustedFontList, WritesItsNamesAsQuotedBytes) {
    const std::string form = "\r\n(TrustedFontList 'Arial'  'Caf\xE9' )";
    EXPECT_EQ(writtenAscii(listOf({u"Arial", u"Caf\u00E9"})), form);
    expectNames(form, {u"Arial", u"Caf\u00E9"});
    // Names may also be bare or in double quotes when read, and a ')' inside quotes does not end
    // the list.
    expectNames("(TrustedFontList A \"B)\")", {u"A", u"B)"});

    Writer writer(Form::Binary);
    // U+4E2D has no one-byte form. It keeps the whole list out, including the name before it that
    // could be written; a name of 65,535 units is refused as well.
    EXPECT_EQ(listOf({u"Arial", u"\u4E2D"}).serialize(writer.file), WT_Result::Not_Supported);
    EXPECT_EQ(listOf({std::u16string(65'535, u'x')}).serialize(writer.file),
              WT_Result::Not_Supported);
    EXPECT_EQ(writer.takeText(), "");
}

TEST(TrustedFontList, ReadsAnEmptyListAsOneEmptyName) {
    EXPECT_EQ(writtenAscii(listOf({})), "\r\n(TrustedFontList )");
    // The reader takes a name before it looks for the ')', so a list without names comes back with
    // one empty name.
    expectNames("(TrustedFontList )", {u""});
}

}  // namespace
