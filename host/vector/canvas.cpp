/*
 * Paints lines, areas and pictures with Cairo into a 32-bit copy of a bitmap, and writes the
 * result out as three bytes a pixel. The constructor takes the copy, the paint methods change it,
 * and no bitmap sees the result until copyTo. They share one Cairo context, whose settings last
 * from call to call. That context also remembers its first error and ignores later drawing, so
 * copyTo can check it once at the end.
 */
#include "vector/canvas.h"

#include "raster/pixels.h"
#include "vector/failure.h"
#include "vector/thumbnail.h"

namespace host {
namespace {

constexpr std::size_t kLinesPerStroke = 32;
constexpr std::size_t kLinesPerFill = 1024;

/// In pen widths: a dot and its gap.
constexpr double kLeastPatternLength = 4;

/// Dashes and gaps in turn, in pen widths.
std::span<const double> patternOf(PenStyle style) {
    static constexpr double kDash[] = {8, 4};
    static constexpr double kDot[] = {1, 3};
    static constexpr double kDashDot[] = {8, 3, 1, 3};
    static constexpr double kDashDotDot[] = {8, 3, 1, 3, 1, 3};
    switch (style) {
        case PenStyle::Dash: return kDash;
        case PenStyle::Dot: return kDot;
        case PenStyle::DashDot: return kDashDot;
        case PenStyle::DashDotDot: return kDashDotDot;
        default: return {};
    }
}

void addLines(cairo_t* cairo, std::span<const Point> points) {
    for (const Point point : points) cairo_line_to(cairo, point.x, point.y);
}

/// A pen's pattern in pixels, for dashes that are cut off square at their ends.
class Dashes {
public:
    Dashes() = default;

    /// The dashes of a hairline take in the pixels at both their ends. Caps would do that too, but
    /// at twice the time.
    Dashes(PenStyle style, double width) : reach_(width <= 1 ? 0.5 : 0) {
        for (const double length : patternOf(style)) {
            // Even entries are dashes and odd ones gaps. For a hairline of width 1, a dash of 8
            // becomes 9 and its gap of 4 becomes 3, so the pattern still repeats every 12 pixels.
            lengths_[count_] = length * width + (count_ % 2 == 0 ? 2 : -2) * reach_;
            ++count_;
        }
    }

    bool empty() const { return count_ == 0; }

    /// Strokes two or more points, taking the pattern up where it stands after so many pixels.
    void stroke(cairo_t* cairo, std::span<const Point> piece, double travelled) const {
        cairo_set_dash(cairo, lengths_.data(), static_cast<int>(count_), travelled);
        reachBeyond(cairo, piece.front(), piece[1]);
        addLines(cairo, piece);
        reachBeyond(cairo, piece.back(), piece[piece.size() - 2]);
        cairo_stroke(cairo);
    }

private:
    void reachBeyond(cairo_t* cairo, Point end, Point neighbor) const {
        if (empty() || reach_ == 0) return;
        const Point outward = end - neighbor;
        if (const double length = outward.length(); length > 0)
            addLines(cairo, std::array{end + outward * (reach_ / length)});
    }

    std::array<double, 6> lengths_ = {};
    std::size_t count_ = 0;
    double reach_ = 0;
};

/// Moves the ends of level and upright lines to the centres of their pixels.
void snapToPixels(std::span<Point> contour) {
    const auto isStraight = [](Point from, Point to) { return from.x == to.x || from.y == to.y; };
    bool arrivedStraight = false;
    for (std::size_t i = 0; i < contour.size(); ++i) {
        Point& point = contour[i];
        // Compared before the point moves: the next point is not snapped yet, so a snapped one
        // might no longer look level with it.
        const bool leavesStraight = i + 1 < contour.size() && isStraight(point, contour[i + 1]);
        if (arrivedStraight || leavesStraight || contour.size() == 1) {
            // A hairline from (2.3, 7.8) to (9.6, 7.8) moves to a height of 7.5 and covers one row
            // of pixels, where it would have smeared over two. Both ends round alike, so it stays
            // level.
            point = {std::floor(point.x) + 0.5, std::floor(point.y) + 0.5};
        }
        arrivedStraight = leavesStraight;
    }
}

void addContours(cairo_t* cairo, Contours& contours) {
    for (std::size_t i = 0; i < contours.count(); ++i) {
        // Without this, a line would join each contour to the end of the one before.
        cairo_new_sub_path(cairo);
        addLines(cairo, contours[i]);
    }
}

/// Calls `paint` with runs of at most `lines` lines, each of which starts where the last ended.
template <class Paint>
void forEachPiece(std::span<const Point> contour, std::size_t lines, Paint&& paint) {
    // With 32 lines to a piece, 70 points give pieces of 33, 33 and 6, each sharing a point with
    // the next. At least two points remain after each cut, so a contour of two or more never
    // yields a single point.
    for (; contour.size() > lines + 1; contour = contour.subspan(lines)) {
        paint(contour.first(lines + 1));
    }
    paint(contour);
}

void strokeContour(cairo_t* cairo, std::span<const Point> contour, const Dashes& dashes,
                   cairo_line_cap_t solidCap) {
    // The dash lengths already include what a cap would add. On a solid line the caps also cover
    // the joints between pieces.
    cairo_set_line_cap(cairo, dashes.empty() ? solidCap : CAIRO_LINE_CAP_BUTT);
    double travelled = 0;
    forEachPiece(contour, kLinesPerStroke, [&](std::span<const Point> piece) {
        dashes.stroke(cairo, piece, travelled);
        for (std::size_t i = 1; i < piece.size() && !dashes.empty(); ++i) {
            travelled += (piece[i] - piece[i - 1]).length();
        }
    });
}

// The surface paints straight into the vector's memory, so the pixels must outlive it and stay
// where they are. Canvas declares pixels_ before surface_, and so destroys them after it.
cairo_surface_t* surfaceOn(Vector<std::uint32_t>& pixels, int width, int height) {
    return cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pixels.data()),
                                               CAIRO_FORMAT_RGB24, width, height, 4 * width);
}

void requireSuccess(cairo_t* cairo) {
    require(cairo_status(cairo) == CAIRO_STATUS_SUCCESS, HostResult::OutOfMemory);
}

}  // namespace

Canvas::Canvas(const HostBitmap& bitmap)
    : width_(bitmap.width),
      height_(bitmap.height),
      pixels_(thumbnail(bitmap, width_, height_)),
      surface_(surfaceOn(pixels_, width_, height_)),
      cairo_(cairo_create(surface_.get())) {
    // The least limit that keeps a right angle sharp.
    cairo_set_miter_limit(cairo_.get(), 1.5);
}

void Canvas::clear(HostColor color) {
    setColor(color);
    cairo_paint(cairo_.get());
}

void Canvas::stroke(Contours& contours, PenStyle style, double width, HostColor color) {
    cairo_t* cairo = cairo_.get();
    const bool isHairline = width <= 1;
    // Where one dot and its gap span the picture, dashes and smooth edges cost much and show
    // little.
    const bool isBroad = !isHairline && width * kLeastPatternLength >= std::max(width_, height_);
    const Dashes dashes(isBroad ? PenStyle::Solid : style, width);
    // The round tip of a solid pen may hide the whole canvas at its first point, and then nothing
    // else needs drawing.
    if (dashes.empty() && contours.count() > 0 && covers(contours[0].front(), width / 2)) {
        return clear(color);
    }

    setColor(color);
    cairo_set_antialias(cairo, isBroad ? CAIRO_ANTIALIAS_NONE : CAIRO_ANTIALIAS_DEFAULT);
    cairo_set_line_width(cairo, width);
    cairo_set_line_join(cairo, isHairline ? CAIRO_LINE_JOIN_MITER : CAIRO_LINE_JOIN_ROUND);
    for (std::size_t i = 0; i < contours.count(); ++i) {
        const std::span<Point> contour = contours[i];
        if (isHairline) snapToPixels(contour);
        const Point first = contour.front();
        if (std::ranges::any_of(contour, [&](Point point) { return point != first; })) {
            strokeContour(cairo, contour, dashes,
                          isHairline ? CAIRO_LINE_CAP_SQUARE : CAIRO_LINE_CAP_ROUND);
        } else if (isHairline) {
            // A square cap has no direction on a line without length, and Cairo would draw
            // nothing, so the pixel is filled instead. A point at (3.7, 8.2) was snapped to (3.5,
            // 8.5), and its square runs from (3, 8) to (4, 9).
            cairo_rectangle(cairo, first.x - 0.5, first.y - 0.5, 1, 1);
            cairo_fill(cairo);
        } else {
            strokeContour(cairo, std::array{first, first}, {}, CAIRO_LINE_CAP_ROUND);
        }
    }
}

bool Canvas::covers(Point center, double radius) const {
    // The farthest corner decides: on 30 by 40 pixels, a disc centred at (0, 0) needs a radius of
    // 50.
    const Point farthest = {std::max(center.x, width_ - center.x),
                            std::max(center.y, height_ - center.y)};
    return farthest.length() <= radius;
}

void Canvas::fill(Contours& contours, bool evenOdd, HostColor color) {
    setColor(color);
    // Only the even-odd rule can be cut up like this; the non-zero rule needs the windings of the
    // whole path at once.
    if (evenOdd && contours.pointCount() > kLinesPerFill) return fillInPieces(contours);
    cairo_set_antialias(cairo_.get(), CAIRO_ANTIALIAS_NONE);
    cairo_set_fill_rule(cairo_.get(), evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
    addContours(cairo_.get(), contours);
    cairo_fill(cairo_.get());
}

/// Closes each piece through the contour's first point. A pixel is inside the whole when it is
/// inside an odd number of these.
void Canvas::fillInPieces(Contours& contours) {
    const Surface mask(cairo_image_surface_create(CAIRO_FORMAT_A8, width_, height_));
    const Context masking(cairo_create(mask.get()));
    // Coverage must be all or nothing, for two partly covered fills would not cancel out under
    // XOR.
    cairo_set_antialias(masking.get(), CAIRO_ANTIALIAS_NONE);
    cairo_set_fill_rule(masking.get(), CAIRO_FILL_RULE_EVEN_ODD);
    cairo_set_operator(masking.get(), CAIRO_OPERATOR_XOR);
    for (std::size_t i = 0; i < contours.count(); ++i) {
        forEachPiece(contours[i], kLinesPerFill, [&](std::span<const Point> piece) {
            // Points 0 to 2048 give two pieces: 0 to 1024, and 0 followed by 1024 to 2048. The
            // edge between 0 and 1024 closes one and opens the other, so its effect cancels out.
            addLines(masking.get(), contours[i].first(1));
            addLines(masking.get(), piece);
            cairo_fill(masking.get());
        });
    }
    // This second context keeps its own errors, and copyTo looks only at the main one.
    requireSuccess(masking.get());
    cairo_mask_surface(cairo_.get(), mask.get(), 0, 0);
}

void Canvas::fillSmoothly(Contours& contours, HostColor color) {
    setColor(color);
    cairo_set_antialias(cairo_.get(), CAIRO_ANTIALIAS_DEFAULT);
    cairo_set_fill_rule(cairo_.get(), CAIRO_FILL_RULE_WINDING);
    addContours(cairo_.get(), contours);
    cairo_fill(cairo_.get());
}

void Canvas::drawPicture(const Picture& picture, const std::array<Point, 4>& corners,
                         Contours& area) {
    const Point topLeft = corners[3];
    const Point across = corners[2] - topLeft;
    const Point down = corners[0] - topLeft;
    if (across.length() < 0.01 || down.length() < 0.01) return;

    // Cairo only ever enlarges: it is slow to shrink well, and takes no more than so many pixels.
    HostBitmap bitmap = picture.record;
    bitmap.pixels = const_cast<std::uint8_t*>(picture.pixels.data());
    const auto shrunk = [](std::int32_t side, Point shown) {
        // A side of 640 shown over 99.2 pixels shrinks to 100, while one of 50 stays 50 and is
        // left for Cairo to enlarge.
        const double most = std::min(side, kLongestPaintedSide / 2);
        return static_cast<int>(std::min(most, std::ceil(shown.length())));
    };
    const int width = shrunk(bitmap.width, across);
    const int height = shrunk(bitmap.height, down);
    Vector<std::uint32_t> pixels = thumbnail(bitmap, width, height);
    const Surface source(surfaceOn(pixels, width, height));

    // Takes source pixels to the canvas. A Cairo pattern wants the way back, hence the inversion,
    // which fails when the two sides are parallel; nothing is painted then.
    cairo_matrix_t matrix = {across.x / width, across.y / width, down.x / height,
                             down.y / height,  topLeft.x,        topLeft.y};
    if (cairo_matrix_invert(&matrix) != CAIRO_STATUS_SUCCESS) return;
    cairo_t* cairo = cairo_.get();
    cairo_save(cairo);
    cairo_set_source_surface(cairo, source.get(), 0, 0);
    cairo_pattern_set_matrix(cairo_get_source(cairo), &matrix);
    // Keeps the bilinear filter from blending the picture's rim with the transparency beyond it.
    cairo_pattern_set_extend(cairo_get_source(cairo), CAIRO_EXTEND_PAD);
    cairo_pattern_set_filter(cairo_get_source(cairo), CAIRO_FILTER_BILINEAR);
    cairo_set_antialias(cairo, CAIRO_ANTIALIAS_NONE);
    addContours(cairo, area);
    cairo_fill(cairo);
    // Also makes the context let go of the source, whose pixels are gone when this method returns.
    cairo_restore(cairo);
}

void Canvas::copyTo(const HostBitmap& bitmap) {
    requireSuccess(cairo_.get());
    cairo_surface_flush(surface_.get());
    // The canvas starts with its top row, while row 0 of the bitmap is the bottom one. The bitmap
    // must have the size of the canvas.
    auto pixel = pixels_.begin();
    for (int row = height_ - 1; row >= 0; --row) {
        std::uint8_t* byte = storedRow(bitmap, row);
        for (int column = 0; column < width_; ++column, ++pixel) {
            for (const int shift : {0, 8, 16}) *byte++ = static_cast<std::uint8_t>(*pixel >> shift);
        }
    }
}

void Canvas::setColor(HostColor color) {
    // Red is the lowest byte here and the highest colour byte in the canvas's pixels: 0x0000FF is
    // pure red.
    const auto channel = [&](int shift) { return (color >> shift & 0xFF) / 255.0; };
    cairo_set_source_rgb(cairo_.get(), channel(0), channel(8), channel(16));
}

}  // namespace host
