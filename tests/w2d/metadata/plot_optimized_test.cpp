/*
 * Checks a flag that is stored as a number and normalized on reading, so that 7 is written back as
 * 1.
 */
#include "w2d/metadata/plot_optimized.h"

#include "support/w2d_streams.h"

namespace {

using namespace support;

TEST(PlotOptimized, IsSetByAnyNumberButZero) {
    expectForms(WT_Plot_Optimized(false), "\r\n(PlotOptimized 0)", "(PlotOptimized 0)");

    Reader reader("(PlotOptimized 7)");
    EXPECT_EQ(reader.processAll(), WT_Result::End_Of_Stream_Opcode);
    EXPECT_EQ(writtenAscii(reader.rendition().drawing_settings().plot_optimized()),
              "\r\n(PlotOptimized 1)");
}

}  // namespace
