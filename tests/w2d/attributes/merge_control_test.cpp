/*
 * Checks the quoted names of the merge modes and how leniently they are read.
 */
#include "w2d/attributes/merge_control.h"

#include "support/w2d_streams.h"

namespace {

using namespace support;

TEST(MergeControl, IsWrittenInQuotes) {
    for (const auto& [mode, name] : {std::pair{WT_Merge_Control::Opaque, "opaque"},
                                     {WT_Merge_Control::Merge, "merge"},
                                     {WT_Merge_Control::Transparent, "transparent"}}) {
        const std::string form = std::string("(LinesOverwrite '") + name + "')";
        expectForms(WT_Merge_Control(mode), "\r\n" + form, form);
    }
    // A mode beyond the three named ones is still written, with an empty operand instead of a
    // name.
    EXPECT_EQ(writtenAscii(WT_Merge_Control(WT_Merge_Control::Mode{312})), "\r\n(LinesOverwrite )");
}

TEST(MergeControl, IgnoresAnUnknownWordOfUpTo40Bytes) {
    expectReads<WT_Merge_Control>("(LinesOverwrite merge)",
                                  [](const auto& read) { EXPECT_EQ(read.mode(), 310); });
    // Names are matched by case, so "Merge" is unknown and leaves the mode at 309, where "merge"
    // gives 310. At 41 bytes a word is too long to be ignored and becomes an error.
    expectReads<WT_Merge_Control>("(LinesOverwrite Merge)",
                                  [](const auto& read) { EXPECT_EQ(read.mode(), 309); });
    EXPECT_EQ(resultOfReading("(LinesOverwrite " + std::string(41, 'x') + ")"),
              WT_Result::Corrupt_Data);
}

}  // namespace
