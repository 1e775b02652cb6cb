/*
 * Builds two default palettes of 256 colours at compile time. The cube palette computes its cube
 * and greys between two listed runs of colours, while `WT_Hue_Palette::entries` expands small
 * channel tables into the other. Both append entry after entry, so the order of the loops fixes
 * the index of each colour.
 */
#pragma once

#include <array>
#include <cstdint>

#include "w2d/stream/packed_color.h"

using WT_Palette = std::array<WT_Packed_Color, 256>;

/// The default colours from 00.38 on: ten system colours, a cube of 6 × 6 × 6, twenty greys, and
/// ten system colours more.
inline constexpr WT_Palette kCubePalette = [] {
    constexpr WT_Packed_Color kFirst[] = {
        {0, 0, 0},     {128, 0, 0},   {0, 128, 0},     {128, 128, 0},   {0, 0, 128},
        {128, 0, 128}, {0, 128, 128}, {192, 192, 192}, {192, 220, 192}, {166, 202, 240}};
    constexpr WT_Packed_Color kLast[] = {
        {255, 251, 240}, {160, 160, 164}, {128, 128, 128}, {255, 0, 0},   {0, 255, 0},
        {255, 255, 0},   {0, 0, 255},     {255, 0, 255},   {0, 255, 255}, {255, 255, 255}};
    constexpr std::uint8_t kCubeSteps[] = {0, 51, 102, 153, 204, 255};
    constexpr int kGreys = 20;

    // The parts must add up to the size of the palette: 10 + 216 + 20 + 10 = 256. Another count
    // would leave entries unfilled or run past the end.
    WT_Palette palette;
    auto next = palette.begin();
    for (const WT_Packed_Color color : kFirst) *next++ = color;
    // Blue changes fastest, so a colour is at 10 + 36 × red + 6 × green + blue, counted in cube
    // steps. Pure red, with steps 5, 0 and 0, is at 190.
    for (const std::uint8_t red : kCubeSteps) {
        for (const std::uint8_t green : kCubeSteps) {
            for (const std::uint8_t blue : kCubeSteps) *next++ = {red, green, blue};
        }
    }
    for (int step = 0; step < kGreys; ++step) {
        // Dividing by 19 rather than 20 makes the last grey 255. The division truncates: step 1
        // gives 13 and step 10 gives 134.
        const auto grey = static_cast<std::uint8_t>(255 * step / (kGreys - 1));
        *next++ = {grey, grey, grey};
    }
    for (const WT_Packed_Color color : kLast) *next++ = color;
    return palette;
}();

/// The plan of the older palettes: ten plain colours, 24 hues at five levels, full and pale, and
/// six greys.
struct WT_Hue_Palette {
    static constexpr int kLevels = 5;
    static constexpr int kSteps = 5;

    WT_Packed_Color first;
    // Goes to index 7, behind the six saturated colours.
    WT_Packed_Color eighth;
    std::uint8_t light_grey = 0;

    /// A channel's value at each level, for each step it has in a hue.
    std::uint8_t full[kLevels][kSteps]{};
    std::uint8_t pale[kLevels][kSteps]{};
    std::uint8_t greys[6]{};

    constexpr WT_Palette entries() const {
        // Lists the first ten entries only; the loops below fill the other 246, as 24 × 5 × 2 hues
        // and 6 greys.
        WT_Palette palette = {{first,
                               {255, 0, 0},
                               {255, 255, 0},
                               {0, 255, 0},
                               {0, 255, 255},
                               {0, 0, 255},
                               {255, 0, 255},
                               eighth,
                               {128, 128, 128},
                               {light_grey, light_grey, light_grey}}};
        auto next = palette.begin() + 10;

        // Red's steps around the wheel. Green lags a third of it behind, and blue two.
        constexpr int kHues = 24;
        // The numbers are columns of `full` and `pale`, not channel values.
        constexpr int kWheel[kHues] = {4, 4, 4, 4, 4, 3, 2, 1, 0, 0, 0, 0,
                                       0, 0, 0, 0, 0, 1, 2, 3, 4, 4, 4, 4};
        for (int hue = 0; hue < kHues; ++hue) {
            const int red = kWheel[hue];
            // Adding 16 places modulo 24 is a lag of 8. Hue 0 has steps 4, 0, 0 and is red; hue 4
            // has 4, 4, 0 and is yellow; hue 8 has 0, 4, 0 and is green.
            const int green = kWheel[(hue + 2 * kHues / 3) % kHues];
            const int blue = kWheel[(hue + kHues / 3) % kHues];
            // Each hue takes ten entries, full before pale at each level. Hue 8 thus starts at
            // index 90, which is {0, 255, 0} in `kHuePalette`, with {127, 255, 127} at 91.
            for (int level = 0; level < kLevels; ++level) {
                *next++ = {full[level][red], full[level][green], full[level][blue]};
                *next++ = {pale[level][red], pale[level][green], pale[level][blue]};
            }
        }
        // These take indexes 250 to 255.
        for (const std::uint8_t grey : greys) *next++ = {grey, grey, grey};
        return palette;
    }
};

/// The default colours before 00.38.
inline constexpr WT_Palette kHuePalette =
    WT_Hue_Palette{
        .first = {0, 0, 0},
        .eighth = {0, 0, 0},
        .light_grey = 220,
        .full = {{0, 63, 127, 191, 255},
                 {0, 55, 110, 165, 221},
                 {0, 46, 92, 138, 184},
                 {0, 37, 74, 112, 149},
                 {0, 28, 57, 86, 114}},
        .pale = {{127, 159, 191, 223, 255},
                 {110, 138, 165, 193, 221},
                 {92, 115, 138, 161, 184},
                 {74, 93, 112, 131, 149},
                 {57, 71, 86, 100, 114}},
        .greys = {84, 118, 152, 186, 220, 255},
    }
        .entries();
