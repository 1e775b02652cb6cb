/*
 * Checks the names and byte values of the horizontal and vertical text alignments. Shared
 * templates write each value in both forms and read bodies back. Values that are not known fall
 * back to a default, Left or Baseline, while a wrong closing byte is still an error.
 */
#include "w2d/text/text_alignment.h"

#include "support/w2d_streams.h"

namespace {

using namespace support;

template <class Attribute>
void expectNames(const std::string& token, int opcode, const std::vector<std::string>& names) {
    using Alignment = decltype(Attribute().alignment());
    // The position of a name in the list is also the byte of its value, so the lists must keep the
    // order of the enumerations. The size 4 is opcode 2, value 1 and '}' 1.
    for (std::size_t index = 0; index < names.size(); ++index) {
        const auto value = static_cast<std::uint8_t>(index);
        expectForms(Attribute(Alignment{value}), "\r\n" + token + ' ' + names[value] + ')',
                    bytes({'{', le32(4), le16(opcode), value, '}'}));
    }
}

template <class Attribute>
void expectReadsAs(const Piece& body, const Attribute& expected) {
    expectReads<Attribute>(body, [&](const Attribute& read) { EXPECT_TRUE(read == expected); });
}

TEST(TextAlignment, HasANameAndAByteForEachValue) {
    expectNames<WT_Text_HAlign>("(TextHAlign", 0x0173, {"Left", "Center", "Right"});
    expectNames<WT_Text_VAlign>("(TextVAlign", 0x0175,
                                {"Descentline", "Baseline", "Halfline", "Capline", "Ascentline"});
}

TEST(TextAlignment, TakesWhatItDoesNotKnowForTheDefault) {
    const WT_Text_HAlign left(WT_Horizontal_Alignment::Left);
    const WT_Text_VAlign baseline(WT_Vertical_Alignment::Baseline);
    // A known name matches when the word begins with it: "Centered" begins with "Center", but
    // "Cent" is too short and gives the default.
    expectReadsAs("(TextHAlign Centered)", WT_Text_HAlign(WT_Horizontal_Alignment::Center));
    expectReadsAs("(TextHAlign Cent)", left);
    expectReadsAs("(TextVAlign Top)", baseline);
    // 3 and 5 are the first bytes past the last horizontal and vertical value.
    expectReadsAs(bytes({'{', le32(4), le16(0x0173), 3, '}'}), left);
    expectReadsAs(bytes({'{', le32(4), le16(0x0175), 5, '}'}), baseline);
    EXPECT_EQ(writtenAscii(WT_Text_VAlign(WT_Vertical_Alignment{9})), "\r\n(TextVAlign Baseline)");
    EXPECT_EQ(resultOfReading(bytes({'{', le32(4), le16(0x0173), 1, ')'})),
              WT_Result::Corrupt_Data);
}

}  // namespace
