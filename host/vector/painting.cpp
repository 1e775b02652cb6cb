// The vector kernel's operations on extents and views, and painting.

#include "dwffilter/vector_kernel.h"
#include "raster/pixels.h"
#include "vector/canvas.h"
#include "vector/content.h"
#include "vector/extents.h"
#include "vector/failure.h"

namespace host {
namespace {

/// Text whose em has fewer pixels cannot be read, and is painted as a bar.
constexpr double kSmallestEm = 1.5;

/// Paints shapes on a canvas.
class Painter {
public:
    // Keeps a reference to the canvas, which must outlive the painter.
    Painter(Canvas& canvas, Point canvasSize, const Projection& projection)
        : canvas_(canvas), canvasSize_(canvasSize), projection_(projection) {}

    void paint(const Shape& shape) {
        if (!isSane(shape)) return;
        if (shape.kind == ObjectKind::Text) return paintText(shape);

        const Style& style = shape.style;
        // Needed before projecting, because the window there is widened by the pen.
        const double width = penWidth(style);
        outline_.trace(shape);
        // Refers to contours_, which the next call of project overwrites. Picture, fill and stroke
        // follow in this order, so the pen ends up on top.
        Contours& contours = project(width);
        if (shape.kind == ObjectKind::Image) {
            std::array<Point, 4> corners = cornersOf(shape);
            for (Point& corner : corners) corner = projection_(corner);
            canvas_.drawPicture(shape.detail.attached<Picture>(), corners, contours);
        }
        if (style.filled) canvas_.fill(contours, style.evenOdd, style.brushColor);
        if (style.penStyle != PenStyle::None) {
            canvas_.stroke(contours, style.penStyle, width, style.penColor);
        }
    }

private:
    /// A pen twice as wide as the canvas's diagonal covers it from wherever it touches it.
    double penWidth(const Style& style) const {
        // Widths up to 1 stay one pixel at every scale. Wider ones are scaled and held between 1
        // and the cap: on a canvas of 300 by 400 the diagonal is 500, so the cap is 1000, and a
        // width of 10 at scale 0.5 gives 5.
        if (style.penWidth <= 1) return 1;
        return std::clamp(style.penWidth * projection_.scale, 1.0, 2 * canvasSize_.length());
    }

    // Each piece is projected and filled alone, which empties the outline before the next. A
    // height of 100 at scale 0.01 gives an em of 1 pixel, so the text becomes one bar from 0.1 to
    // 0.4 em above the baseline; it is laid out even then, for the bar's length.
    void paintText(const Shape& shape) {
        const HostColor color = shape.style.filled ? shape.style.brushColor : shape.style.penColor;
        const double em = std::abs(shape.detail.attached<Label>().height) * projection_.scale;
        TextOutline text(shape);
        if (em < kSmallestEm) {
            text.traceBar(0.1, 0.4, outline_);
            return canvas_.fillSmoothly(project(1), color);
        }
        while (text.traceNext(outline_)) canvas_.fillSmoothly(project(1), color);
    }

    /// Uses the outline up. The window is so wide that a pen on its edge misses the canvas.
    Contours& project(double penWidth) {
        const Point margin = {penWidth + 2, penWidth + 2};
        contours_.assign(outline_, projection_, {margin * -1, canvasSize_ + margin});
        // Without this the next trace would append to the shape just projected.
        outline_.clear();
        return contours_;
    }

    Canvas& canvas_;
    Point canvasSize_;
    Projection projection_;
    Outline outline_;
    Contours contours_;
};

Point pointAt(std::int32_t x, std::int32_t y) {
    return {static_cast<double>(x), static_cast<double>(y)};
}

Box viewOf(const VectorHandle& drawing) {
    const auto& [left, top, right, bottom] = drawing.view;
    // Summed as doubles, so origin and view together cannot overflow 32 bits.
    const Point origin = pointAt(drawing.origin.x, drawing.origin.y);
    return {origin + pointAt(left, top), origin + pointAt(right, bottom)};
}

HostResult publishExtents(VectorHandle* drawing) {
    // Tested here because the next line takes the addresses of the drawing's own members before
    // vkGetExtents could look at the pointer.
    if (!drawing) return HostResult::NoDrawing;
    return vkGetExtents(drawing, &drawing->minimum, &drawing->maximum);
}

}  // namespace
}  // namespace host

using namespace host;

HostResult vkGetExtents(VectorHandle* drawing, VectorPoint* minimum, VectorPoint* maximum) {
    return operation([&] {
        const Box& extents = VectorContent::of(drawing).extents();
        given(minimum) = {extents.low.x, extents.low.y, 0, 0};
        given(maximum) = {extents.high.x, extents.high.y, 0, 0};
    });
}

// The two numbers are ignored; the extents are written into the drawing's own minimum and maximum,
// as in the two calls below.
HostResult vkRecalcExtents(VectorHandle* drawing, uint32_t, uint32_t) {
    return publishExtents(drawing);
}

HostResult vkResetView(VectorHandle* drawing, uint32_t) {
    return publishExtents(drawing);
}

HostResult vkRefresh(VectorHandle* drawing, uint32_t) {
    return publishExtents(drawing);
}

HostResult vkComputeRasterSize(VectorHandle* drawing, SizeMode mode, int32_t* width,
                               int32_t* height) {
    return operation([&] {
        require(given(width) > 0 && given(height) > 0);
        const Point size = VectorContent::of(drawing).extents().size();
        if (mode == SizeMode::Keep || size.x <= 0 || size.y <= 0) return;

        const auto shortened = [](std::int32_t side, double wanted) {
            return static_cast<std::int32_t>(std::clamp<double>(std::round(wanted), 1, side));
        };
        // Both sides are copied before either changes, since each is worked out from the other's
        // old value. For 800 by 600 and extents of 200 by 100, the width wants 1200 and stays 800,
        // and the height becomes 400.
        const Point most = pointAt(*width, *height);
        *width = shortened(*width, most.y * size.x / size.y);
        *height = shortened(*height, most.x * size.y / size.x);
    });
}

HostResult vkSetOrigin(VectorHandle* drawing, const PixelPoint* origin) {
    // Only stored here; viewOf adds it to the view when the drawing is painted.
    return operation([&] { handle(drawing).origin = given(origin); });
}

HostResult vkPaint(DeviceContext* context, VectorHandle* drawing, uint32_t flags) {
    return operation([&] {
        VectorContent& content = VectorContent::of(drawing);
        const HostBitmap& bitmap = *given(context).bitmap;
        require(hasPixels(bitmap));
        if (bitmap.width == 0 || bitmap.height == 0) return;

        Canvas canvas(bitmap);
        if (flags & kPaintBackground) canvas.clear(drawing->background);
        Painter painter(canvas, pointAt(bitmap.width, bitmap.height),
                        Projection(content.extents(), viewOf(*drawing)));
        // Ids run upwards, so an object paints over those with lower ids.
        for (std::uint32_t id = 1; id <= content.lastId(); ++id) {
            const Layer& layer = content.layerOf(id);
            if (layer.visible && !layer.deleted) painter.paint(content.shape(id));
        }
        canvas.copyTo(bitmap);
    });
}
