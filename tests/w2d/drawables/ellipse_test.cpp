/*
 * Tests circles and ellipses from writing and reading through to transforms and bounds. Angles are
 * counted in 65,536ths of a turn, and one type covers several opcodes, chosen by whether the radii
 * are equal, the arc is complete and the numbers fit. Most tests are tables of cases, with
 * valuesOf() turning a shape into seven numbers to compare. Streams of version 30 read angles
 * differently, which has tests of its own.
 */
#include "w2d/drawables/ellipse.h"

#include <array>

#include "support/shapes.h"

namespace {

using namespace support;

/// The centre, the two radii, the start, the end and the rotation.
using Values = std::array<std::int64_t, 7>;

Values valuesOf(const WT_Ellipse& shape) {
    return {shape.position().x,  shape.position().y, shape.major(),   shape.minor(),
            shape.start_angle(), shape.end_angle(),  shape.rotation()};
}

void expectValues(const Piece& form, const Values& values, int version = WT_Version::kDefault) {
    expectReads<WT_Outline_Ellipse>(
        form, [&](const WT_Ellipse& read) { EXPECT_EQ(valuesOf(read), values); }, version);
}

TEST(Ellipse, HasAFormForEachKindOfShape) {
    const Bytes centre = longSteps({{5, -6}});
    // A circle takes its rotation into the angles: 59,000 and 69,000 turned by 1,000 become 60,000
    // and 70,000, and the end is written as 70,000 - 65,536 = 4,464. Reading adds a turn to an end
    // that lies below its start. The ellipse keeps its rotation, and its end of 100 becomes 65,636
    // in the text but stays 100 in the 16 bits of the binary form.
    const struct {
        WT_Outline_Ellipse shape;
        std::string ascii;
        Bytes binary;
        Values read;
    } cases[] = {
        {{{5, -6}, 100, 100},
         "R 5,-6 100",
         bytes({0x92, centre, le32(100), le16(0), le16(0)}),
         {5, -6, 100, 100, 0, 65'536, 0}},
        {{{5, -6}, 100, 100, 59'000, 69'000, 1'000},
         "(Circle 5,-6 100 60000,4464)",
         bytes({0x92, centre, le32(100), le16(60'000), le16(4'464)}),
         {5, -6, 100, 100, 60'000, 70'000, 0}},
        {{{5, -6}, 30, 40, 200, 100, 7},
         "(Ellipse 5,-6 30,40 200,65636 7)",
         bytes({'e', centre, le32(30), le32(40), le16(200), le16(100), le16(7)}),
         {5, -6, 30, 40, 200, 65'636, 7}},
    };
    for (const auto& each : cases) {
        EXPECT_EQ(writtenAscii(each.shape), "\r\n   " + each.ascii);
        EXPECT_EQ(written(each.shape, Form::Binary), each.binary);
        expectValues(each.ascii, each.read);
        expectValues(each.binary, each.read);
    }
}

TEST(Ellipse, ReadsTheFormsWithoutAngles) {
    expectValues("E 1,2 3,4", {1, 2, 3, 4, 0, 65'536, 0});
    expectValues(bytes({'r', longSteps({{1, 2}}), le32(70'000)}),
                 {1, 2, 70'000, 70'000, 0, 65'536, 0});
    // The short form has an unsigned radius, so 40,000 has to be read as it is and not as a
    // negative number.
    expectValues(bytes({0x12, shortSteps({{-1, 2}}), le16(40'000)}),
                 {-1, 2, 40'000, 40'000, 0, 65'536, 0});
}

TEST(Ellipse, TakesTheEndAngleOfAnOldStreamAsPartOfTheArc) {
    // Up to version 30 the end angle belongs to the arc, so 200 becomes 201. An end of 65,536 is
    // already a full turn and stays, and so do equal angles, which mean a complete ellipse.
    expectValues("(Circle 0,0 9 100,200)", {0, 0, 9, 9, 100, 201, 0}, 30);
    expectValues("(Circle 0,0 9 100,200)", {0, 0, 9, 9, 100, 200, 0}, 31);
    expectValues("(Circle 0,0 9 100,65536)", {0, 0, 9, 9, 100, 65'536, 0}, 30);
    expectValues("R 0,0 9", {0, 0, 9, 9, 0, 0, 0}, 30);
}

TEST(Ellipse, WritesTheEqualAnglesOfAnOldStreamInTheShortForms) {
    // Equal angles stand for a complete shape, whatever their value, so the forms without angles
    // suffice. The writer turns to the long form for a radius above 32,767, a negative radius or a
    // centre that does not fit in 16 bits.
    const struct {
        const char* read;
        Form form;
        Piece rewritten;
    } cases[] = {
        {"R 1,2 32767", Form::Binary, bytes({0x12, shortSteps({{1, 2}}), le16(32'767)})},
        {"R 1,2 32768", Form::Binary, bytes({'r', longSteps({{1, 2}}), le32(32'768)})},
        {"R 1,2 -3", Form::Binary, bytes({'r', longSteps({{1, 2}}), le32(-3)})},
        {"R 40000,0 3", Form::Binary, bytes({'r', longSteps({{40'000, 0}}), le32(3)})},
        {"(Ellipse 1,2 3,4 5,5 0)", Form::Ascii, "\r\n   E 1,2 3,4"},
    };
    for (const auto& [read, form, rewritten] : cases) {
        EXPECT_EQ(written(Reader(read, 30).next<WT_Outline_Ellipse>(), form), rewritten.run)
            << read;
    }
}

TEST(Ellipse, RefusesAnglesOutOfRange) {
    for (const char* body :
         {"(Circle 0,0 9 -1,5)", "(Ellipse 0,0 1,2 5,-1 0)", "(Ellipse 0,0 1,2 0,0 70000)"}) {
        EXPECT_EQ(resultOfReading(body), WT_Result::Corrupt_Data) << body;
    }
}

TEST(Ellipse, SwitchesTheFillAndMovesTheLastPointEvenWhenSkipped) {
    Writer writer(Form::Binary);
    ASSERT_OK(WT_Filled_Ellipse({10, 10}, 1, 2).serialize(writer.file));
    ASSERT_OK(WT_Outline_Ellipse({15, 10}, 3, 3).serialize(writer.file));

    Reader reader(writer.take());
    reader.next<WT_Fill>();
    // Asking for the next object twice without reading the first one skips the filled ellipse.
    ASSERT_OK(reader.file.get_next_object());
    EXPECT_EQ(reader.file.current_object()->object_id(), WT_Filled_Ellipse::kId);
    ASSERT_OK(reader.file.get_next_object());
    reader.next<WT_Fill>();
    // The second centre is stored as a step of 5,0 from the first, so the skipped ellipse must
    // still have moved the last point.
    EXPECT_EQ(reader.next<WT_Outline_Ellipse>().position(), (WT_Point32{15, 10}));
}

TEST(Ellipse, IsScaledAndTurnedOnce) {
    const WT_Transform transform{{0, 0}, 2.5, -3, 270};
    Reader reader("(Ellipse 2,-1 11,20 0,100 20000)");
    Writer writer(Form::Ascii);
    // Both files get the transform, but a shape that was already mapped on reading must not be
    // mapped again on writing.
    for (WT_Stream_File* file : {&reader.file, &writer.file}) {
        file->options().apply_transform = true;
        file->options().transform = transform;
    }
    // Scaling turns 2,-1 into 5,3 and the rotation makes that 3,-5; the negative coordinate wraps
    // to 2,147,483,647 - 5. The radius 11 becomes 27.5 and is cut to 27. The rotation is 20,000 +
    // 49,152 - 65,536 = 3,616.
    const std::string mapped = "\r\n   (Ellipse 3,2147483642 27,60 0,100 3616)";
    ASSERT_OK(reader.next<WT_Outline_Ellipse>().serialize(writer.file));
    ASSERT_OK(WT_Outline_Ellipse({2, -1}, 11, 20, 0, 100, 20'000).serialize(writer.file));
    EXPECT_EQ(writer.takeText(), mapped + mapped);
}

TEST(Ellipse, HasBoundsAroundItsArcAlone) {
    constexpr WT_Point32 kCentre{1'000, 2'000};
    // The upper corner lies one unit beyond the shape: a radius of 100 around 1,000 reaches from
    // 900 to 1,101. The third arc runs from -45 to 45 degrees, so its left edge is 1,000 + 70 and
    // not the centre. In the last case the upper corner is held at the largest 32-bit coordinate.
    const struct {
        WT_Outline_Ellipse shape;
        Points bounds;
    } cases[] = {
        {{kCentre, 100, 50}, {{900, 1'950}, {1'101, 2'051}}},
        {{kCentre, 100, 50, 0, 16'384}, {{1'000, 2'000}, {1'101, 2'051}}},
        {{kCentre, 100, 50, 57'344, 8'192}, {{1'070, 1'965}, {1'101, 2'036}}},
        {{kCentre, 100, 50, 24'576, 40'960}, {{900, 1'965}, {931, 2'036}}},
        {{kCentre, 100, 50, 0, 0, 8'192}, {{921, 1'921}, {1'080, 2'080}}},
        {{{2'147'483'600, 0}, 100, 100}, {{2'147'483'500, -100}, {2'147'483'647, 101}}},
    };
    for (const auto& each : cases) {
        EXPECT_EQ(boundsOf(WT_Outline_Ellipse(each.shape)), each.bounds);
    }
}

}  // namespace
