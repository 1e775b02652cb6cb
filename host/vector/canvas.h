#pragma once

#include <array>
#include <span>

#include <cairo.h>

#include "platform/c_handle.h"
#include "vector/contours.h"

namespace host {

/// The pixels that Cairo paints. All measures are in pixels.
///
/// Cairo's time grows with the square of the edges that cross within one path, so long paths are
/// painted in pieces.
class Canvas {
public:
    /// Starts with the pixels of the bitmap, which has at least one.
    explicit Canvas(const HostBitmap& bitmap);

    void clear(HostColor color);

    /// A width of 1 is a hairline, whose level and upright stretches fill whole pixels.
    void stroke(Contours& contours, PenStyle style, double width, HostColor color);

    /// Fills the pixels whose centres are inside, so that areas that meet show no seam.
    void fill(Contours& contours, bool evenOdd, HostColor color);

    /// Fills with smooth edges, by the non-zero rule.
    void fillSmoothly(Contours& contours, HostColor color);

    /// Paints what lies within `area` of a picture, whose corners are given from its bottom left
    /// to its bottom right and around.
    void drawPicture(const Picture& picture, const std::array<Point, 4>& corners, Contours& area);

    /// Throws when Cairo has run out of memory on the way.
    void copyTo(const HostBitmap& bitmap);

private:
    using Surface = platform::CHandle<cairo_surface_t, cairo_surface_destroy>;
    using Context = platform::CHandle<cairo_t, cairo_destroy>;

    void setColor(HostColor color);
    /// Whether a disc hides the whole canvas.
    bool covers(Point center, double radius) const;
    void fillInPieces(Contours& contours);

    int width_;
    int height_;
    Vector<std::uint32_t> pixels_;
    Surface surface_;
    Context cairo_;
};

}  // namespace host
