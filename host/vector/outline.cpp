/*
 * Turns shapes into figures of lines and cubic curves, kept as two arrays of equal length: the
 * points and their types. trace picks a helper by the shape's kind, and the helpers append through
 * moveTo, lineTo and curveTo, while closing a figure only flags its last point. Text is set by
 * TextOutline, which hands over one piece per call, so that a caller can use and clear the outline
 * between pieces.
 */
#include "vector/outline.h"

#include <numbers>
#include <utility>

#include "vector/descriptors.h"

namespace host {

// Appends to what the outline already holds. The shape must have passed isSane, since cornersOf
// and EllipseAxes, for instance, read its points by index without a check.
void Outline::trace(const Shape& shape) {
    switch (shape.kind) {
        case ObjectKind::Point:
        case ObjectKind::Marker:
        case ObjectKind::Line:
        case ObjectKind::Leader:
        case ObjectKind::Polyline: return addPolyline(shape.points);
        case ObjectKind::Polygon: return addPolygon(shape.points);
        case ObjectKind::Rectangle:
        case ObjectKind::Image: return addPolygon(cornersOf(shape));
        case ObjectKind::Ellipse:
        case ObjectKind::Circle:
        case ObjectKind::Arc:
        case ObjectKind::EllipticArc:
        case ObjectKind::Pie:
        case ObjectKind::Chord: return traceArc(shape);
        case ObjectKind::Beziers: return traceBeziers(shape.points);
        case ObjectKind::Spline: return traceSpline(shape.points);
        case ObjectKind::Path: return tracePath(shape.points, shape.detail.attached<PathTypes>());
        case ObjectKind::Contours:
            return traceContours(shape.points, shape.detail.attached<PartSizes>());
        case ObjectKind::Text:
            for (TextOutline text(shape); text.traceNext(*this);) continue;
    }
}

void Outline::curveTo(Point first, Point second, Point end) {
    for (const Point point : {first, second, end}) add(point, kPathCurve);
}

void Outline::addPolyline(std::span<const Point> points) {
    if (points.empty()) return;
    moveTo(points.front());
    // A single point is a line of no length.
    for (const Point point : points.subspan(points.size() > 1 ? 1 : 0)) lineTo(point);
}

void Outline::addPolygon(std::span<const Point> points) {
    addPolyline(points);
    // The flag goes on the last point, so with no points it would land on an earlier figure or on
    // an empty vector.
    if (!points.empty()) close();
}

void Outline::clear() {
    points_.clear();
    types_.clear();
}

void Outline::add(Point point, std::uint8_t type) {
    points_.push_back(point);
    types_.push_back(type);
}

void Outline::traceArc(const Shape& shape) {
    // A curve over this angle strays from the ellipse by four millionths of the radius.
    constexpr double kWidestStep = 45;
    const EllipseAxes axes(shape);
    const double start = normalizedAngle(shape.detail.arc.start);
    const double sweep = shape.detail.arc.paintedSweep();
    // A sweep of 100 degrees takes 3 steps of 33.3, and one of 0 still takes 1, so the next line
    // never divides by zero. A negative sweep keeps its sign in step.
    const int steps = std::max(1, static_cast<int>(std::ceil(std::abs(sweep) / kWidestStep)));
    const double step = sweep / steps;
    // The usual handle length for an arc on a circle of radius 1: about 0.2652 for a step of 45
    // degrees. It is negative when the step is, so the handles follow the sweep's direction.
    const double pull = 4.0 / 3 * std::tan(step * std::numbers::pi / 180 / 4);

    moveTo(axes.at(start));
    for (int i = 0; i < steps; ++i) {
        const Point from = direction(start + i * step);
        const Point to = direction(start + (i + 1) * step);
        curveTo(axes.center + axes.offset(turned(from, {1, pull})),
                axes.center + axes.offset(turned(to, {1, -pull})), axes.center + axes.offset(to));
    }
    if (shape.kind == ObjectKind::Pie) lineTo(axes.center);
    if (shape.kind == ObjectKind::Pie || shape.kind == ObjectKind::Chord) lineTo(axes.at(start));
}

void Outline::traceBeziers(std::span<const Point> points) {
    // Each four points make a figure of their own, and one to three left over are ignored: 9
    // points give two curves.
    for (; points.size() >= 4; points = points.subspan(4)) {
        moveTo(points[0]);
        curveTo(points[1], points[2], points[3]);
    }
}

void Outline::traceContours(std::span<const Point> points, const PartSizes& sizes) {
    // The sizes cover all parts but the last, which takes what remains: 10 points with sizes 3 and
    // 4 give parts of 3, 4 and 3. The sizes must not be negative or add up to more than the
    // points.
    for (const std::int32_t size : sizes) {
        addPolygon(points.first(static_cast<std::size_t>(size)));
        points = points.subspan(static_cast<std::size_t>(size));
    }
    addPolygon(points);
}

void Outline::tracePath(std::span<const Point> points, const PathTypes& types) {
    for (std::size_t i = 0; i < points.size(); ++i) {
        const int type = types[i] & ~kPathClose;
        if (type == kPathMove || i == 0) {
            moveTo(points[i]);
            continue;
        }
        if (type == kPathLine) {
            lineTo(points[i]);
        } else if (type == kPathCurve && i + 2 < points.size()) {
            curveTo(points[i], points[i + 1], points[i + 2]);
            // Moves to the curve's last point, so that the close flag below is read from there and
            // the loop then steps past the curve.
            i += 2;
        } else {
            // A curve short of three points, or an unknown type, is left out.
            continue;
        }
        if (types[i] & kPathClose) close();
    }
}

void Outline::traceSpline(std::span<const Point> points) {
    if (points.size() < 3) return addPolyline(points);
    // At each point the curve runs parallel to the line between the point's neighbours.
    const auto pull = [&](std::size_t i) {
        // At either end the index is clamped, so only one span counts. For (0,0), (6,0), (12,6)
        // the pulls at the first two points are (1,0) and (2,1), which puts the first curve's
        // handles at (1,0) and (4,-1).
        return (points[std::min(i + 1, points.size() - 1)] - points[i > 0 ? i - 1 : 0]) * (1.0 / 6);
    };
    moveTo(points[0]);
    for (std::size_t i = 1; i < points.size(); ++i) {
        curveTo(points[i - 1] + pull(i - 1), points[i] - pull(i), points[i]);
    }
}

std::array<Point, 4> cornersOf(const Shape& shape) {
    const Point first = shape.points[0];
    const Point second = shape.points[1];
    std::array<Point, 4> corners = {{first, {second.x, first.y}, second, {first.x, second.y}}};
    if (shape.detail.rotation != 0) {
        const Point middle = (first + second) * 0.5;
        const Point toward = direction(shape.detail.rotation);
        for (Point& corner : corners) corner = middle + turned(corner - middle, toward);
    }
    return corners;
}

// Angles are taken on the unit circle before it is stretched: with radii 4 and 2 and no rotation,
// 45 degrees gives the offset (2.83, 1.41), which itself lies at about 27 degrees.
EllipseAxes::EllipseAxes(const Shape& shape)
    : center(shape.points[0]),
      major(direction(shape.detail.rotation) * shape.detail.arc.majorRadius),
      minor(direction(shape.detail.rotation + kQuarterTurn) * shape.detail.arc.minorRadius) {}

TextOutline::TextOutline(const Shape& shape) : position_(shape.points[0]) {
    const auto& [text, flags, height, width, font] = shape.detail.attached<Label>();
    const platform::FontRequest request = {textIn(font.faceName), font.weight >= kBoldWeight,
                                           font.italic != 0, font.pitchAndFamily};
    // One em long, so that place scales and turns in a single step; the sign of the height is
    // dropped.
    baseline_ = direction(shape.detail.rotation) * std::abs(height);
    if (!text.empty()) line_ = platform::layOutText(request, text).value_or(platform::TextLine());
    underlineDue_ = font.underline != 0 && line_.width > 0;
    strikeOutDue_ = font.strikeOut != 0 && line_.width > 0;
}

// Starts from the cell and widens it by each glyph's ink, which may overhang: a first glyph that
// reaches to -0.05 moves the left edge there.
Box TextOutline::boxInEms() const {
    Box box = {{0, -line_.descent}, {line_.width, line_.ascent}};
    double advance = 0;
    for (const auto& glyph : line_.glyphs) {
        box.add({advance + glyph->low.x, glyph->low.y});
        box.add({advance + glyph->high.x, glyph->high.y});
        advance += glyph->advance;
    }
    return box;
}

bool TextOutline::traceNext(Outline& outline) {
    if (nextGlyph_ < line_.glyphs.size()) {
        const platform::Glyph& glyph = *line_.glyphs[nextGlyph_++];
        traceGlyph(glyph, outline);
        // Moves on only after the glyph is traced, as traceGlyph places it by the advance so far.
        advance_ += glyph.advance;
    } else if (std::exchange(underlineDue_, false)) {
        traceBar(-0.16, -0.10, outline);
    } else if (std::exchange(strikeOutDue_, false)) {
        traceBar(0.24, 0.30, outline);
    } else {
        return false;
    }
    return true;
}

void TextOutline::traceBar(double bottom, double top, Outline& outline) const {
    outline.addPolygon(std::array{place({0, bottom}), place({line_.width, bottom}),
                                  place({line_.width, top}), place({0, top})});
}

void TextOutline::traceGlyph(const platform::Glyph& glyph, Outline& outline) const {
    const auto at = [&](std::size_t i) {
        return place({advance_ + glyph.points[i].x, glyph.points[i].y});
    };
    std::size_t next = 0;
    // The index runs on over the steps: a move or a line uses one point, a curve three.
    for (const platform::Glyph::Step step : glyph.steps) {
        switch (step) {
            case platform::Glyph::Step::Move: outline.moveTo(at(next++)); break;
            case platform::Glyph::Step::Line: outline.lineTo(at(next++)); break;
            case platform::Glyph::Step::Curve:
                outline.curveTo(at(next), at(next + 1), at(next + 2));
                next += 3;
        }
    }
}

}  // namespace host
