/*
 * Checks lines and triangle strips that have a colour at each point. Both shapes share one vertex
 * layout, built once as text and once as bytes and then put behind the opcodes under test. The
 * remaining cases are about input and shapes that are refused or left out.
 */
#include "w2d/drawables/gouraud.h"

#include "support/shapes.h"

namespace {

using namespace support;
using Colors = std::vector<WT_Packed_Color>;

const Points kPoints{{1, 2}, {3, 4}, {5, 7}, {5, 0}};
const Colors kColors{{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {0, 0, 0, 255}};

// The text breaks the line after three vertices, so the fourth point shows where the break falls.
const std::string kAsciiVertices =
    " 4\r\n       1,2 1,2,3,4 3,4 5,6,7,8 5,7 9,10,11,12\r\n       5,0 0,0,0,255)";

// Colours sit between the points, so the steps are built one point at a time. The parameter
// selects short or long steps for the same vertices, and the last step, from 5,7 to 5,0, is 0,-7.
Bytes binaryVertices(Bytes (*steps)(const Points&)) {
    return bytes({4,  steps({{1, 2}}), 1, 2,  3,  4,  steps({{2, 2}}),  5, 6, 7,
                  8,  steps({{2, 3}}), 9, 10, 11, 12, steps({{0, -7}}), 0, 0, 0,
                  255});
}

void expectVertices(const WT_Gouraud_Point_Set& shape) {
    EXPECT_EQ(pointsOf(shape), kPoints);
    EXPECT_EQ(Colors(shape.colors().begin(), shape.colors().end()), kColors);
}

TEST(Gouraud, WritesAColourAfterEachPoint) {
    const WT_Gouraud_Polyline line(kPoints, kColors);
    EXPECT_EQ(writtenAscii(line), "\r\n   (GourLine" + kAsciiVertices);
    EXPECT_EQ(written(line, Form::Binary), bytes({0x11, binaryVertices(shortSteps)}));

    const WT_Gouraud_Polytriangle strip(kPoints, kColors);
    // A strip switches the fill on before it is written, which the line above does not.
    EXPECT_EQ(writtenAscii(strip), "\r\nF\r\n   (Gouraud" + kAsciiVertices);
    EXPECT_EQ(written(strip, Form::Binary, 600), bytes({'F', 0x07, binaryVertices(shortSteps)}));

    // The step of 40,000 calls for the long form. A colour given without its fourth component is
    // written with 255 there.
    EXPECT_EQ(written(WT_Gouraud_Polyline(Points{{0, 40'000}}, Colors{{1, 2, 3}}), Form::Binary),
              bytes({'q', 1, longSteps({{0, 40'000}}), 1, 2, 3, 255}));
}

TEST(Gouraud, ReadsEveryForm) {
    for (const Bytes& form :
         {bytes({"(GourLine", kAsciiVertices}), bytes({0x11, binaryVertices(shortSteps)}),
          bytes({'q', binaryVertices(longSteps)})}) {
        expectReads<WT_Gouraud_Polyline>(form, expectVertices);
    }
    for (const Bytes& form :
         {bytes({"(Gouraud", kAsciiVertices}), bytes({0x07, binaryVertices(shortSteps)}),
          bytes({'g', binaryVertices(longSteps)})}) {
        expectReads<WT_Gouraud_Polytriangle>(form, expectVertices);
    }
    // A strip without points is refused, as is a count far beyond the vertices that follow.
    for (const char* body : {"(Gouraud 0)", "(GourLine 2147483647 1,1 0,0,0,0)"}) {
        EXPECT_EQ(resultOfReading(body), WT_Result::Corrupt_Data) << body;
    }
}

TEST(Gouraud, LeavesOutAStripThatIsTooShortOrTooNew) {
    // Version 599 is one too low for a strip, and two points make no triangle. In both cases
    // nothing is written, not even the fill.
    EXPECT_EQ(written(WT_Gouraud_Polytriangle(kPoints, kColors), Form::Binary, 599), Bytes());
    EXPECT_EQ(written(WT_Gouraud_Polytriangle(Points(2), Colors(2)), Form::Binary), Bytes());
    // Each point needs its colour, so the constructor throws when the two lists differ in length.
    EXPECT_THROW(WT_Gouraud_Polytriangle(Points(3), Colors(2)), WT_Result::Enum);
}

}  // namespace
