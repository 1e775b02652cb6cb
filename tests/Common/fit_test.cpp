/*
 * Loads small W2D streams and checks where their objects land on the page, and which pens and
 * units the loaded drawing carries. One test compares listed text, the other reads the records
 * themselves.
 */
#include "support/filter_test.h"
#include "support/w2d_streams.h"

namespace {

using namespace support;
using Fit = FilterTest;

TEST_F(Fit, ScalesByTheTighterDirectionIntoThePrintableArea) {
    // The area spans 0.25,0.25 to 8.25,10.75, so 80 by 10 units scale by min(8/80, 10.5/10) = 0.1.
    // A direction without extent sets no limit, and a lone point lands in the lower corner.
    const struct {
        const char* body;
        const char* object;
    } cases[] = {
        {"L 100,100 180,110", "line #FFFFFF 0.25,0.25 8.25,1.25"},
        {"L 100,100 110,205", "line #FFFFFF 0.25,0.25 1.25,10.75"},
        {"L 7,0 7,21", "line #FFFFFF 0.25,0.25 0.25,10.75"},
        {"L 0,7 16,7", "line #FFFFFF 0.25,0.25 8.25,0.25"},
        {"P 1 7,7", "point #FFFFFF 0.25,0.25"},
        {"R 50,50 40", "circle #FFFFFF 4.25,4.25 radius=4"},
        {"E 50,50 40,10", "ellipse #FFFFFF 4.25,1.25 major=4 minor=1 rotation=0"},
    };
    for (const auto& [body, object] : cases) {
        EXPECT_EQ(listed(streamOf(body)).at(1), std::string("Layer ") + object + " style=0");
    }
}

TEST_F(Fit, ScalesWidePensAndTellsTheKernelTheUnits) {
    Drawing drawing;
    ASSERT_EQ(load(onPaper("L 200,400 2200,400 (LineWeight 9) P 1 200,400"), drawing),
              HostResult::Success);
    EXPECT_EQ(+GotData(drawing, drawing.objects().at(0))->line.pen.width, 1);
    EXPECT_EQ(+GotData(drawing, drawing.objects().at(1))->point.pen.width, 4);

    const UnitsRecord& units = drawing.units;
    EXPECT_EQ(units.units, Units::Millimeters);
    // The scale sits on the diagonal, the translation in row 3.
    EXPECT_EQ((std::vector{+units.matrix[0][0], +units.matrix[1][1], +units.matrix[3][0],
                           +units.matrix[3][1]}),
              (std::vector{0.5, 0.5, -100.0, -200.0}));
}

}  // namespace
