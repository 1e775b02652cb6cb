/*
 * Widens a box by the reach of one shape, with a different way of finding the outermost points for
 * each family of kinds. extend first asks isSane, so that one absurd number cannot spoil the box
 * of a whole drawing. Arcs add their ends and turning points, texts the corners of their cell, and
 * splines the points of their outline.
 */
#include "vector/extents.h"

#include <numbers>

#include "vector/outline.h"

namespace host {
namespace {

void extendByArc(Box& box, const Shape& shape) {
    const Arc& arc = shape.detail.arc;
    const EllipseAxes axes(shape);
    const double sweep = arc.paintedSweep();
    // Makes a negative sweep run forwards: a start of 30 with a sweep of -50 covers -20 to 30.
    const double from = normalizedAngle(arc.start) + std::min(sweep, 0.0);
    box.add(axes.at(from));
    box.add(axes.at(from + std::abs(sweep)));
    if (shape.kind == ObjectKind::Pie) box.add(axes.center);

    // The ellipse reaches furthest along each axis at two opposite angles.
    for (const double radians :
         {std::atan2(axes.minor.x, axes.major.x), std::atan2(axes.minor.y, axes.major.y)}) {
        const double degrees = radians * 180 / std::numbers::pi;
        for (const double angle : {degrees, degrees + kFullTurn / 2}) {
            // Measured from the start of the arc, so the test also holds across 0 degrees. With
            // the arc from -20 to 30, the angle 0 lies 20 into a sweep of 50 and counts.
            if (normalizedAngle(angle - from) <= std::abs(sweep)) box.add(axes.at(angle));
        }
    }
}

void extendByText(Box& box, const Shape& shape) {
    const TextOutline text(shape);
    const Box cell = text.boxInEms();
    // Turned text can reach furthest with any corner of its cell, so two opposite corners would
    // not do.
    for (const double x : {cell.low.x, cell.high.x}) {
        for (const double y : {cell.low.y, cell.high.y}) box.add(text.place({x, y}));
    }
}

}  // namespace

bool isSane(const Shape& shape) {
    // The angles are paired as a Point just to share its test, which a NaN fails too.
    const auto& [majorRadius, minorRadius, start, sweep] = shape.detail.arc;
    const auto* label = std::get_if<Label>(shape.detail.attachment.get());
    return std::ranges::all_of(shape.points, &Point::isSane) &&
           Point{majorRadius, minorRadius}.isSane() && Point{start, sweep}.isSane() &&
           (!label || Point{0, label->height}.isSane());
}

void extend(Box& box, const Shape& shape) {
    if (!isSane(shape)) return;
    if (isConic(shape.kind)) {
        extendByArc(box, shape);
    } else if (shape.kind == ObjectKind::Text) {
        extendByText(box, shape);
    } else if (isBox(shape.kind)) {
        for (const Point corner : cornersOf(shape)) box.add(corner);
    } else if (shape.kind == ObjectKind::Spline) {
        // A Bézier curve stays within the hull of its control points, so their box holds the curve
        // without cutting it into lines.
        Outline outline;
        outline.trace(shape);
        for (const Point point : outline.points()) box.add(point);
    } else {
        for (const Point point : shape.points) box.add(point);
    }
}

}  // namespace host
