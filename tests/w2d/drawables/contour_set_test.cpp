/*
 * Checks how contour sets are written, compared, measured and read, and which counts are refused.
 * A set is a list of counts followed by one run of points that the contours share out among
 * themselves in order.
 */
#include "w2d/drawables/contour_set.h"

#include "support/shapes.h"

namespace {

using namespace support;
using Counts = std::vector<std::int32_t>;

TEST(ContourSet, HasItsCountsBeforeItsPoints) {
    const Points points{{1, 1}, {5, 1}, {5, 4}, {2, 2}, {3, 2}};
    const WT_Contour_Set two(Counts{3, 2}, points);
    // A step of 40,000 does not fit in 16 signed bits, so this set needs the long form.
    const WT_Contour_Set wide(Points{{0, 0}, {40'000, 0}});
    const WT_Contour_Set withAnEmptyOne(Counts{0, 1}, Points{{7, 8}});

    expectForms(two, "\r\n   (Contour 2 3 2 1,1 5,1 5,4 2,2 3,2)",
                bytes({0x0B, 2, 3, 2, shortSteps({{1, 1}, {4, 0}, {0, 3}, {-3, -2}, {1, 0}})}));
    expectForms(wide, "\r\n   (Contour 1 2 0,0 40000,0)",
                bytes({'k', 1, 2, longSteps({{0, 0}, {40'000, 0}})}));
    // With an empty contour, or with none at all, the set is written as text even to a binary
    // stream.
    expectForms(withAnEmptyOne, "\r\n   (Contour 2 0 1 7,8)", "(Contour 2 0 1 7,8)");
    expectForms(WT_Contour_Set(), "\r\n   (Contour 0)", "(Contour 0)");

    EXPECT_FALSE(two == WT_Contour_Set(Counts{2, 3}, points));
    EXPECT_EQ(boundsOf(WT_Contour_Set(two)), (Points{{1, 1}, {5, 4}}));
}

TEST(ContourSet, IsOneOpcodeWhenEmbedded) {
    const WT_Contour_Set far(Points{{40'000, 0}, {40'001, 0}, {40'001, 1}});
    // Moving the origin to 40,000 first leaves steps small enough for the short form.
    EXPECT_EQ(written(far, Form::Binary), bytes({'O', longSteps({{40'000, 0}}), 0x0B, 1, 3,
                                                 shortSteps({{0, 0}, {1, 0}, {0, 1}})}));

    Writer writer(Form::Binary);
    writer.file.desired_attribute_state().fill().set(true);
    // An embedded set must be a single opcode, so neither the origin nor the pending fill is
    // written, and the long form carries the big step.
    ASSERT_OK(far.serialize(writer.file, true));
    EXPECT_EQ(writer.take(), bytes({'k', 1, 3, longSteps({{40'000, 0}, {1, 0}, {0, 1}})}));
}

TEST(ContourSet, KeepsMorePointsThanABinaryCountHolds) {
    const WT_Contour_Set large(Counts{40'000, 30'000}, Points(70'000, {1, 2}));
    const Bytes form = written(WT_Contour_Set(large), Form::Binary);
    EXPECT_TRUE(Reader(form).next<WT_Contour_Set>() == large);
}

TEST(ContourSet, RefusesCountsThatDoNotFitItsPoints) {
    // The fourth body has counts whose sum overflows 32 bits.
    for (const char* body : {"(Contour -1)", "(Contour 2 -1 2 0,0)", "(Contour 2147483647 1)",
                             "(Contour 2 2147483647 1 0,0)", "(Contour 1 2147483647 0,0)"}) {
        EXPECT_EQ(resultOfReading(body), WT_Result::Corrupt_Data) << body;
    }
    // The counts -1 and 3 do add up to the two points, so checking the sum alone would let them
    // through.
    for (const Counts& counts : {Counts{3}, Counts{-1, 3}}) {
        EXPECT_THROW(WT_Contour_Set(counts, Points(2)), WT_Result::Enum);
    }
}

}  // namespace
