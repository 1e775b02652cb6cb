/*
 * Checks the drawables made of a list of points: polylines, polygons and triangle strips. Binary
 * points are steps from the last point, which lives in the file and is shared by successive
 * objects, so several tests follow it across origins and skipped objects. Others cover the choice
 * of form, point counts, transforms, bounds, and the fill and delineate attributes that give a
 * list of points its meaning.
 */
#include "w2d/drawables/point_set.h"

#include <limits>

#include "support/shapes.h"
#include "w2d/attributes/delineate.h"
#include "w2d/attributes/switches.h"
#include "w2d/drawables/origin.h"
#include "w2d/drawables/polygon.h"
#include "w2d/drawables/polyline.h"
#include "w2d/drawables/polytriangle.h"

namespace {

using namespace support;

constexpr std::int32_t kGreatest = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kLeast = std::numeric_limits<std::int32_t>::min();

Points zigzag(int count) {
    Points points;
    for (int index = 0; index < count; ++index) points.push_back({index, index % 2});
    return points;
}

// Short steps hold -32768 to 32767, so the step to -32767 from 1 just fits and one of 32768 does
// not. The first point also counts as a step, from (0,0) here. In the last case the step from
// kGreatest to kLeast wraps to 1, and the reader has to wrap in the same way.
TEST(Polyline, TakesTheShortestFormThatHoldsItsSteps) {
    const struct {
        Points points;
        Piece form;
    } cases[] = {
        {{{1, 2}, {-32'767, 2}}, bytes({0x0C, shortSteps({{1, 2}, {-32'768, 0}})})},
        {{{1, 2}, {1, 32'770}}, bytes({'l', longSteps({{1, 2}, {0, 32'768}})})},
        {{{40'000, 0}, {40'001, 0}}, bytes({'l', longSteps({{40'000, 0}, {1, 0}})})},
        {{{40'000, 0}}, bytes({'p', 1, longSteps({{40'000, 0}})})},
        {{{1, 2}, {4, 6}, {0, 0}}, bytes({0x10, 3, shortSteps({{1, 2}, {3, 4}, {-4, -6}})})},
        {{{1, 2}, {4, 6}, {40'004, 6}}, bytes({'p', 3, longSteps({{1, 2}, {3, 4}, {40'000, 0}})})},
        {{{kGreatest, 0}, {kLeast, 0}}, bytes({'l', longSteps({{kGreatest, 0}, {1, 0}})})},
    };
    for (const auto& each : cases) {
        EXPECT_EQ(written(WT_Polyline(each.points), Form::Binary), each.form.run);
        expectReads<WT_Polyline>(each.form,
                                 [&](auto& read) { EXPECT_EQ(pointsOf(read), each.points); });
    }
}

// Two points take L, which needs no count, and other numbers take P. A long list breaks its line
// after four points.
TEST(Polyline, HasTwoAsciiForms) {
    const struct {
        Points points;
        std::string form;
    } cases[] = {
        {{{1, 2}, {-3, 4}}, "\r\n   L 1,2 -3,4"},
        {zigzag(6), "\r\n   P 6 0,0 1,1 2,0 3,1\r\n       4,0 5,1"},
    };
    for (const auto& each : cases) {
        EXPECT_EQ(writtenAscii(WT_Polyline(each.points)), each.form);
        expectReads<WT_Polyline>(each.form,
                                 [&](auto& read) { EXPECT_EQ(pointsOf(read), each.points); });
    }
}

// The origin costs 9 bytes and the short strip 2 + 3 * 4 = 14, together 23, against 2 + 3 * 8 = 26
// for long steps. With two points the origin would not pay. It helps only because the steps after
// the first point are short.
TEST(PointSet, PutsAnOriginBeforeThreePointsThatAreFarAway) {
    const Points points{{40'000, 7}, {40'001, 7}, {40'001, 9}};
    const Bytes form =
        bytes({'O', longSteps({{40'000, 7}}), 0x14, 3, shortSteps({{0, 0}, {1, 0}, {0, 2}})});
    EXPECT_EQ(written(WT_Polytriangle(points), Form::Binary), form);

    Reader reader(form, WT_Version::kDefault, Pace::Trickle);
    EXPECT_EQ(reader.next<WT_Origin>().origin(), points.front());
    EXPECT_EQ(pointsOf(reader.next<WT_Polytriangle>()), points);
}

TEST(PointSet, KeepsMorePointsThanABinaryCountHolds) {
    const struct {
        int count;
        // A zero count byte announces two more bytes that count from 256, so 256 + 65,535 = 65,791
        // is the most a binary form can hold. One point more falls back to ASCII, even in a binary
        // stream.
        Bytes start;
    } cases[] = {{65'791, {0x10, 0x00, 0xFF, 0xFF}}, {65'792, bytes({"P 65792 0,0 1,1"})}};
    for (const auto& [count, start] : cases) {
        const Bytes form = written(WT_Polyline(zigzag(count)), Form::Binary);
        EXPECT_TRUE(std::equal(start.begin(), start.end(), form.begin())) << count;
        EXPECT_TRUE(pointsOf(Reader(form).next<WT_Polyline>()) == zigzag(count)) << count;
    }
}

// The origin and the skipped point lead to (110,120), from where the last line takes its steps. If
// the ASCII line had moved the last point, it would start at (7,7).
TEST(PointSet, MovesTheLastPointWhenSkippedButNotInAscii) {
    Reader reader(bytes({'O', longSteps({{100, 100}}), 0x10, 1, shortSteps({{10, 20}}), "L 5,5 6,6",
                         0x0C, shortSteps({{1, 1}, {1, 1}})}));
    // The objects are fetched but not processed, so the first three are skipped and the fourth is
    // left for next.
    for (int object = 0; object < 4; ++object) ASSERT_OK(reader.file.get_next_object());
    EXPECT_EQ(pointsOf(reader.next<WT_Polyline>()), (Points{{111, 121}, {112, 122}}));
}

TEST(PointSet, TrustsNoCount) {
    // The last body claims over two billion points and has one. It must fail on the points that
    // are absent.
    for (const char* body : {"P 0", "T -1 0,0", "P 1 1 2", "P 2147483647 1,2"}) {
        EXPECT_EQ(resultOfReading(body), WT_Result::Corrupt_Data) << body;
    }
    // Nothing here is damaged: the count is 65,791 and the points may still arrive, so the result
    // is the end of the input.
    EXPECT_EQ(Reader(bytes({'p', 0, 0xFF, 0xFF})).process(), WT_Result::End_Of_Input);
}

// The line from the reader is already shifted and must stay at 101 each time. The one made here is
// shifted when written. Before that its first point equals the last point of the line read, so
// comparing ends before the transform would wrongly join the two.
TEST(PointSet, IsTransformedOnceHoweverOftenItIsWritten) {
    const auto shift = [](WT_Stream_File& file) {
        file.options().apply_transform = true;
        file.options().transform.translation = {100, 0};
    };
    Reader reader("L 1,1 2,2");
    shift(reader.file);
    const WT_Polyline read = reader.next<WT_Polyline>();
    const WT_Polyline made{{102, 2}, {3, 3}};

    Writer writer(Form::Ascii);
    shift(writer.file);
    for (const WT_Polyline* line : {&read, &made, &read}) ASSERT_OK(line->serialize(writer.file));
    EXPECT_EQ(writer.takeText(), "\r\n   L 101,1 102,2\r\n   L 202,2 103,3\r\n   L 101,1 102,2");
}

TEST(PointSet, WritesNothingWithTooFewPoints) {
    Writer writer(Form::Binary);
    EXPECT_EQ(WT_Polyline().serialize(writer.file), WT_Result::Not_Applicable);
    EXPECT_EQ(WT_Polygon().serialize(writer.file), WT_Result::Not_Applicable);
    // Unlike the empty outlines, a strip too short for a triangle reports success, but it still
    // writes nothing.
    EXPECT_OK(WT_Polytriangle(zigzag(2)).serialize(writer.file));
    EXPECT_EQ(writer.take(), Bytes());
}

TEST(Polygon, DiffersFromAPolylineByTheFillAlone) {
    Writer writer(Form::Ascii);
    // Were this written before the polyline, that would be read as a polygon.
    writer.file.desired_attribute_state().fill().set(true);
    ASSERT_OK(WT_Polyline(zigzag(3)).serialize(writer.file));
    ASSERT_OK(WT_Polygon(zigzag(2)).serialize(writer.file));
    ASSERT_OK(WT_Polyline(zigzag(1)).serialize(writer.file));
    const std::string text = writer.takeText();
    EXPECT_EQ(text, "\r\n   P 3 0,0 1,1 2,0\r\nF\r\n   P 2 0,0 1,1\r\nf\r\n   P 1 0,0");

    Reader reader(text);
    reader.next<WT_Polyline>();
    reader.next<WT_Fill>();
    EXPECT_EQ(pointsOf(reader.next<WT_Polygon>()), zigzag(2));
}

// The delineate is not sent with the polygon but waits for the polyline, after the fill is off.
// The second pair needs it again although the desired state did not change in between.
TEST(Polygon, StaysFilledWhileADelineateWaitsForTheNextOutline) {
    Writer writer(Form::Ascii);
    writer.file.desired_attribute_state().delineate().set(true);
    ASSERT_OK(WT_Polygon(zigzag(3)).serialize(writer.file));
    ASSERT_OK(WT_Polyline(zigzag(3)).serialize(writer.file));
    ASSERT_OK(WT_Polygon(zigzag(3)).serialize(writer.file));
    ASSERT_OK(WT_Polyline(zigzag(3)).serialize(writer.file));
    const std::string text = writer.takeText();
    const std::string shape = "\r\n   P 3 0,0 1,1 2,0";
    const std::string pair = "\r\nF" + shape + "\r\nf\r\n(Delineate)" + shape;
    EXPECT_EQ(text, pair + pair);

    Reader reader(text);
    for (int pairs = 0; pairs < 2; ++pairs) {
        reader.next<WT_Fill>();
        reader.next<WT_Polygon>();
        reader.next<WT_Fill>();
        reader.next<WT_Delineate>();
        reader.next<WT_Polyline>();
        EXPECT_TRUE(reader.rendition().delineate().delineate());
    }
}

// A box that began at (0,0) would reach x = 0, but the first one starts at 10. Half of a line
// weight of 5 is 2, so y = 10 grows to 8 and 12. At kGreatest the addition has to stop at the
// limit instead of overflowing.
TEST(PointSet, HasBoundsThatBeginAtItsFirstPointAndHoldHalfTheLineWeight) {
    EXPECT_EQ(boundsOf(WT_Polyline{{10, 20}, {30, 15}}), (Points{{10, 15}, {30, 20}}));

    Reader reader("(LineWeight 5)");
    ASSERT_OK(reader.process());
    EXPECT_EQ(boundsOf(WT_Polygon{{10, 10}, {kGreatest, 10}}, &reader.file),
              (Points{{8, 8}, {kGreatest, 12}}));
}

}  // namespace
