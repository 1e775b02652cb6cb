#include "w2d/attributes/fill_pattern.h"

#include "support/w2d_streams.h"

namespace {

using namespace support;

TEST(FillPattern, IsWrittenByNameInBothKindsOfStream) {
    expectForms(WT_Fill_Pattern(WT_Fill_Pattern::Unnamed), "\r\n(FillPattern '')",
                "(FillPattern '')");

    WT_Fill_Pattern pattern(WT_Fill_Pattern::Horizontal_Bars);
    pattern.set_pattern_scale(2.5);
    expectForms(pattern, "\r\n(FillPattern 'Horizontal Bars' \r\n(FillPatternScale 2.5))",
                "(FillPattern 'Horizontal Bars' (FillPatternScale 2.5))");
}

TEST(FillPattern, LeavesOutTheScaleInForce) {
    Writer writer(Form::Binary);
    WT_Fill_Pattern pattern;
    pattern.set_pattern_scale(2);
    EXPECT_OK(pattern.sync(writer.file));
    EXPECT_OK(pattern.sync(writer.file));
    pattern.set(WT_Fill_Pattern::Diamonds);
    EXPECT_OK(pattern.sync(writer.file));
    pattern.set(WT_Fill_Pattern::Pattern{11});
    EXPECT_EQ(pattern.sync(writer.file), WT_Result::Not_Supported);
    EXPECT_EQ(writer.takeText(), "(FillPattern Solid (FillPatternScale 2))(FillPattern Diamonds)");
}

TEST(FillPattern, ForgivesAnUnknownNameButNoUnknownOption) {
    expectReads<WT_Fill_Pattern>("(FillPattern horizontal )", [](const WT_Fill_Pattern& read) {
        EXPECT_TRUE(read == WT_Fill_Pattern(WT_Fill_Pattern::Solid));
    });
    EXPECT_EQ(resultOfReading("(FillPattern Solid (LinePatternScale 2))"),
              WT_Result::Not_Supported);
}

}  // namespace
