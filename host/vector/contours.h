#pragma once

#include <span>

#include "vector/outline.h"

namespace host {

/// From the drawing's coordinates to pixels, whose y axis points down.
struct Projection {
    /// Shows the extents as large as fits between the centres of the view's outermost pixels.
    Projection(const Box& extents, const Box& view);

    Point operator()(Point point) const {
        return {viewCenter.x + (point.x - drawingCenter.x) * scale,
                viewCenter.y - (point.y - drawingCenter.y) * scale};
    }

    Point drawingCenter;
    Point viewCenter;
    double scale;
};

/// An outline as it goes to Cairo: straight lines in pixels, none much too short to see and none
/// far outside the picture. A closed contour ends with its first point.
class Contours {
public:
    /// What lies outside `window` is moved onto its edge.
    void assign(const Outline& outline, const Projection& projection, const Box& window);

    std::size_t count() const { return ends_.size(); }
    std::size_t pointCount() const { return points_.size(); }

    /// Never empty.
    std::span<Point> operator[](std::size_t index) {
        const std::size_t start = index == 0 ? 0 : ends_[index - 1];
        return {points_.data() + start, ends_[index] - start};
    }

private:
    void lineTo(Point point);
    void curveTo(Point first, Point second, Point end);
    void finishContour(const Box& window);
    void cut(double Point::*axis, double limit, double outward);

    Vector<Point> points_;
    Vector<std::size_t> ends_;
    Vector<Point> contour_;  ///< The one being made.
    Vector<Point> scratch_;
    Point current_;
};

}  // namespace host
