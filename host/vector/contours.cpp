/*
 * Flattens an outline into straight lines in pixels and fits them to a window. assign projects the
 * points and passes them to lineTo or curveTo, which append to contour_. A move or the end of the
 * outline calls finishContour, which cuts the contour at the window's edges and appends it to
 * points_, noting its end in ends_. The outline has to begin with a move, because lines and curves
 * go on from what contour_ and current_ hold.
 */
#include "vector/contours.h"

namespace host {
namespace {

// In pixels.
constexpr double kShortestLine = 0.125;
constexpr double kFlatness = 0.05;

// Reached at a bend of about 4369 pixels; it also keeps an infinite bend from overflowing the cast
// to int.
constexpr double kMostLinesPerCurve = 256;

}  // namespace

Projection::Projection(const Box& extents, const Box& view)
    : drawingCenter(extents.center()), viewCenter(view.center()) {
    const auto ratio = [](double pixels, double units) {
        // An axis without extent sets no limit, so the other one decides. 101 pixels for 50 units
        // give a scale of 2.
        return units > 0 ? std::max(pixels - 1, 0.0) / units : Box::kInfinity;
    };
    const Point size = extents.size();
    scale = std::min(ratio(view.size().x, size.x), ratio(view.size().y, size.y));
    // With the cap, projected coordinates stay near 1e150 at most, which length can still square.
    scale = size == Point() ? 1 : std::min(scale, std::sqrt(kLargestCoordinate));
}

void Contours::assign(const Outline& outline, const Projection& projection, const Box& window) {
    points_.clear();
    ends_.clear();
    const auto points = outline.points();
    const auto types = outline.types();
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Point point = projection(points[i]);
        if (types[i] == kPathMove) {
            finishContour(window);
            contour_.push_back(point);
            current_ = point;
        } else if (types[i] == kPathCurve) {
            curveTo(point, projection(points[i + 1]), projection(points[i + 2]));
            // The close flag below is then read from the last of the curve's three entries.
            i += 2;
        } else {
            lineTo(point);
        }
        if (types[i] & kPathClose) lineTo(contour_.front());
    }
    finishContour(window);
}

// Measures from the last point that was kept, so small steps add up: of steps of 0.05, every third
// is kept. The true position stays in current_, where a curve starts.
void Contours::lineTo(Point point) {
    const Point step = point - contour_.back();
    if (std::abs(step.x) + std::abs(step.y) >= kShortestLine) contour_.push_back(point);
    current_ = point;
}

void Contours::curveTo(Point first, Point second, Point end) {
    // Copied, since each lineTo below moves current_.
    const Point start = current_;
    // Cut into n lines, a curve strays by at most 3/4 of its greater bend, divided by n squared.
    const double bend =
        std::max((start - first * 2 + second).length(), (first - second * 2 + end).length());
    // A bend of 30 pixels gives the root of 450, so 22 lines; a bend of 0 leaves just the line to
    // the end.
    const int lines = static_cast<int>(
        std::min(kMostLinesPerCurve, std::ceil(std::sqrt(0.75 * bend / kFlatness))));
    for (int i = 1; i < lines; ++i) {
        const double t = static_cast<double>(i) / lines;
        const double s = 1 - t;
        lineTo(start * (s * s * s) + first * (3 * s * s * t) + second * (3 * s * t * t) +
               end * (t * t * t));
    }
    lineTo(end);
}

void Contours::finishContour(const Box& window) {
    if (contour_.empty()) return;
    if (!std::ranges::all_of(contour_, [&](Point point) { return window.contains(point); })) {
        for (const auto axis : {&Point::x, &Point::y}) {
            cut(axis, window.low.*axis, -1);
            cut(axis, window.high.*axis, 1);
        }
    }
    points_.insert(points_.end(), contour_.begin(), contour_.end());
    ends_.push_back(points_.size());
    contour_.clear();
}

/// Replaces each stretch of the contour beyond one edge by a line along that edge.
void Contours::cut(double Point::*axis, double limit, double outward) {
    const auto isInside = [&](Point point) { return (point.*axis - limit) * outward <= 0; };
    scratch_.clear();
    for (std::size_t i = 0; i < contour_.size(); ++i) {
        const Point to = contour_[i];
        if (const Point from = contour_[i > 0 ? i - 1 : 0]; isInside(from) != isInside(to)) {
            // From x = -10 to x = 30 with the limit 0, the crossing lies a quarter of the way. The
            // divisor is not 0, as the two points are on different sides.
            Point crossing = from + (to - from) * ((limit - from.*axis) / (to.*axis - from.*axis));
            // Rounding could otherwise leave the point just beyond the edge.
            crossing.*axis = limit;
            scratch_.push_back(crossing);
        }
        if (isInside(to)) {
            scratch_.push_back(to);
        } else if (i == 0 || i + 1 == contour_.size()) {
            // Keeping both ends keeps a closed contour closed.
            scratch_.emplace_back(to).*axis = limit;
        }
    }
    contour_.swap(scratch_);
}

}  // namespace host
