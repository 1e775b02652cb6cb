/*
 * Checks that the palette search picks the lowest index among equally near entries.
 */
#include "platform/palette.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(Palette, FindsTheFirstOfTheNearestEntries) {
    const std::uint32_t palette[] = {0xFFFFFF, 0x000030, 0x141414, 0x0000FF, 0x0000FF};
    EXPECT_EQ(nearestPaletteIndex(palette, 0x0000FF), 3U);
    EXPECT_EQ(nearestPaletteIndex(palette, 0xFF0100F0), 3U);
    // Squares give 3 * 400 = 1200 against 48 * 48 = 2304; sums would give 60 against 48.
    EXPECT_EQ(nearestPaletteIndex(palette, 0x000000), 2U) << "by squares, not by sums";
    EXPECT_EQ(nearestPaletteIndex({}, 0x123456), 0U);
}

}  // namespace
}  // namespace platform
