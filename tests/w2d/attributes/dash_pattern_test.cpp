/*
 * Checks the written layout of a dash pattern, where reading its list stops, and which lists are
 * turned down.
 */
#include "w2d/attributes/dash_pattern.h"

#include "support/w2d_streams.h"

namespace {

using namespace support;
using Values = std::vector<std::int16_t>;

TEST(DashPattern, IsWrittenSixValuesToALine) {
    // The binary form drops the line breaks but keeps the tabs, one before each group of six.
    expectForms(WT_Dash_Pattern(3, Values{10, 20, 30, 40, 50, 60, 70, -80}),
                "\r\n(DashPattern 3 \r\n\t10,20,30,40,50,60,\r\n\t70,-80)",
                "(DashPattern 3 \t10,20,30,40,50,60,\t70,-80)");
    expectForms(WT_Dash_Pattern(), "\r\n(DashPattern -1)", "(DashPattern -1)");
}

TEST(DashPattern, EndsAtAValueWithoutACommaRightAfterIt) {
    // The space after 2 separates it from its comma, so the list ends at two values and the 3 is
    // passed over.
    expectReads<WT_Dash_Pattern>("(DashPattern 5 1, 2 ,3)", [](const WT_Dash_Pattern& read) {
        EXPECT_TRUE(read == WT_Dash_Pattern(5, Values{1, 2}));
    });
}

TEST(DashPattern, KeepsAnOddListOutOfTheRendition) {
    EXPECT_THROW(WT_Dash_Pattern(5, Values{1, 2, 3}), WT_Result::Enum);

    Reader reader("(DashPattern 5 1,2,3)");
    // The object keeps all three values, while the rendition stays at its default.
    EXPECT_EQ(reader.process(), WT_Result::Not_Applicable);
    EXPECT_EQ(static_cast<WT_Dash_Pattern*>(reader.file.current_object())->values().size(), 3U);
    EXPECT_TRUE(reader.rendition().dash_pattern() == WT_Dash_Pattern());
}

TEST(DashPattern, HoldsAtMost32766Values) {
    std::string longest = "(DashPattern 5 1";
    // The text starts with one value, so the loop ends at 32,766. That number is even, which keeps
    // the odd-list rule out of the first result.
    for (int count = 1; count < 32'766; ++count) longest += ",1";
    EXPECT_EQ(Reader(longest + ")").processAll(), WT_Result::End_Of_Stream_Opcode);
    EXPECT_EQ(Reader(longest + ",1)").processAll(), WT_Result::Corrupt_Data);
}

}  // namespace
