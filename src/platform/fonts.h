#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

// Text in the fonts that are installed. Any thread may call these functions. They answer nothing
// when no font can be read at all, and throw only `std::bad_alloc`.

namespace platform {

/// A face that is not installed is replaced by one with the same metrics, if one is known, and
/// else by a sans-serif, serif or fixed-pitch face as `pitchAndFamily` suggests. A face without
/// the letters of `charset` gives way to the nearest one that has them.
struct FontRequest {
    std::u16string_view face;
    bool bold = false;
    bool italic = false;
    /// As in a logical font: the pitch in the two low bits, the family in the high four.
    std::uint8_t pitchAndFamily = 0;
    bool underline = false;
    /// A logical font's character set; those without letters of their own, ANSI among them, ask
    /// for nothing.
    std::uint8_t charset = 0;
};

/// The size of one line of text, in font units.
struct TextExtent {
    std::int64_t width = 0;
    /// From the font's descent, or its underline where that hangs lower, to its ascent.
    std::int32_t height = 0;
    std::int32_t unitsPerEm = 0;
};

std::optional<TextExtent> measureText(const FontRequest& request, std::u16string_view text);

/// The shape of one character, in ems, with y up from the baseline.
struct Glyph {
    struct Point {
        double x = 0;
        double y = 0;
    };

    /// A move or a line takes one of `points`, a curve (a cubic one) three. A move starts a
    /// contour, which ends where it began. Contours are filled by the non-zero rule.
    enum class Step : std::uint8_t { Move, Line, Curve };

    std::vector<Step> steps;
    std::vector<Point> points;
    Point low;  ///< With `high`, the corners of a box around `points`.
    Point high;
    double advance = 0;
};

/// One line of text: each glyph stands its predecessor's advance further to the right.
struct TextLine {
    std::vector<std::shared_ptr<const Glyph>> glyphs;
    double width = 0;  ///< In ems, as are the next two.
    double ascent = 0;
    double descent = 0;         ///< Positive below the baseline.
    double underlineDepth = 0;  ///< How far below the baseline the face's underline reaches.
    std::int32_t unitsPerEm = 0;
};

/// A character that the face lacks is taken from another face that has it.
std::optional<TextLine> layOutText(const FontRequest& request, std::u16string_view text);

/// The size of the line, with room for an underline when `underline` is set; `measureText` is
/// this of the laid-out line.
TextExtent extentOf(const TextLine& line, bool underline);

}  // namespace platform
