/*
 * Builds the preset dictionary at compile time from opcode texts, colour maps and runs of digits.
 * Matches refer to it by distance, so reader and writer must hold the same bytes in the same
 * order, and a change here breaks streams already written. The share for zlib is a prefix: 65 + 8
 * + 1,024 + 367 bytes and 10,003 digits make 11,467, and it ends nine bytes after them.
 */
#include "w2d/compression/preset_dictionary.h"

#include <array>

#include "w2d/attributes/palettes.h"

namespace {

/// A binary colour map of 256 entries, up to the first of them.
constexpr std::array<std::uint8_t, 8> kColorMapHead = {0x7B, 0x04, 0x04, 0x00,
                                                       0x00, 0x01, 0x00, 0x00};

constexpr std::array<std::uint8_t, 11> kEmbedDescription = {0x41, 0x75, 0x74, 0x6F, 0x43, 0x41,
                                                            0x44, 0x2D, 0x72, 0x31, 0x33};

// These values do not follow the truncating formula of kOnBlack: 165 * 6 / 8 would give 123, where
// the table has 124.
constexpr WT_Hue_Palette kOnWhite = {
    .first = {255, 255, 255},
    .eighth = {0, 0, 0},
    .light_grey = 192,
    .full = {{0, 63, 127, 191, 255},
             {0, 41, 82, 124, 165},
             {0, 31, 63, 95, 127},
             {0, 19, 38, 57, 76},
             {0, 9, 19, 28, 38}},
    .pale = {{127, 159, 191, 223, 255},
             {82, 103, 124, 145, 165},
             {63, 79, 95, 111, 127},
             {38, 47, 57, 66, 76},
             {19, 23, 28, 33, 38}},
    .greys = {0, 45, 91, 137, 183, 179},
};

constexpr WT_Hue_Palette kOnBlack = [] {
    WT_Hue_Palette palette = {.first = {0, 0, 0},
                              .eighth = {255, 255, 255},
                              .light_grey = 192,
                              .greys = {51, 91, 132, 173, 214, 255}};
    constexpr int kBrightest[] = {255, 204, 153, 127, 76};
    // For 153, step 1 gives 153 * 2 / 8 = 38 in full and 153 * 5 / 8 = 95 in pale; step 4 gives
    // 153 in both.
    for (int level = 0; level < WT_Hue_Palette::kLevels; ++level) {
        for (int step = 0; step < WT_Hue_Palette::kSteps; ++step) {
            palette.full[level][step] = static_cast<std::uint8_t>(kBrightest[level] * 2 * step / 8);
            palette.pale[level][step] =
                static_cast<std::uint8_t>(kBrightest[level] * (step + 4) / 8);
        }
    }
    return palette;
}();

struct Dictionary {
    template <class Run>
    constexpr void add(const Run& run) {
        // kDictionary is built at compile time, where a write past the end of the array does not
        // compile.
        for (const auto byte : run) bytes[size++] = static_cast<std::uint8_t>(byte);
    }

    constexpr void add_text(std::string_view text) { add(text); }

    constexpr void add_palette(const WT_Palette& palette) {
        for (const WT_Packed_Color color : palette) {
            add(std::array{color.blue(), color.green(), color.red(), color.alpha()});
        }
    }

    /// The least de Bruijn sequence of order 4: the Lyndon words whose length divides 4, in order.
    constexpr void add_digit_runs() {
        constexpr std::size_t kOrder = 4;
        std::array<char, kOrder> word = {'0'};
        for (std::size_t length = 1; length > 0;) {
            // After 0009 the trailing 9 is cut and 001 comes next. Its length of 3 does not divide
            // 4, so it is not added, but filled up to 0010, which then steps to 0011. The loop
            // ends after the word 9, when cutting leaves nothing.
            if (kOrder % length == 0) add_text({word.data(), length});
            for (std::size_t at = length; at < kOrder; ++at) word[at] = word[at - length];
            length = kOrder;
            while (length > 0 && word[length - 1] == '9') --length;
            if (length > 0) ++word[length - 1];
        }
        // The 10,000 digits form a cycle. Repeating the first three at the end brings in the runs
        // that wrap around: 9990, 9900 and 9000.
        add_text("000");
    }

    std::array<std::uint8_t, WT_Preset_Dictionary::kSize> bytes{};
    std::size_t size = 0;
};

constexpr Dictionary kDictionary = [] {
    Dictionary dictionary;
    dictionary.add_text("(DashPattern (LineStyle (Copyright (Keywords (Viewport (CodePage ");
    dictionary.add(kColorMapHead);
    dictionary.add_palette(kCubePalette);
    dictionary.add_text(
        "(NamedView (Author (Background (Bezier (Bounds (Clip (Color (ColorMap (Comment (Created "
        "(Creator (Description (DrawingInfo )(Embed 'image/vnd.dwg;' '");
    dictionary.add(kEmbedDescription);
    dictionary.add_text(
        "' 'unknown.dwg' '')(View (Gouraud (Image (Layer (LineCap (LineJoin (LinePattern "
        "(LineWeight (Modified (Projection (Scale (SourceCreated (SourceFilename (SourceModified "
        "(Text (URL 'http://www.com')'ftp://ftp.");
    dictionary.add_digit_runs();
    dictionary.add(kColorMapHead);
    dictionary.add_palette(kOnWhite.entries());
    dictionary.add_palette(kOnBlack.entries());
    return dictionary;
}();

// Too few bytes would compile otherwise, leaving zeros at the end that put the distances out.
static_assert(kDictionary.size == WT_Preset_Dictionary::kSize);

}  // namespace

WT_Bytes WT_Preset_Dictionary::bytes() {
    return kDictionary.bytes;
}
