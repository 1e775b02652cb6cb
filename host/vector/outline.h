#pragma once

// The lines and curves that a shape consists of, in the drawing's coordinates.

#include <array>
#include <span>

#include "platform/fonts.h"
#include "vector/shape.h"

namespace host {

/// Figures of lines and cubic curves, with a type for each point as in a path record. Each figure
/// starts with a move, and each curve has its three points.
class Outline {
public:
    /// Adds the figures of a sane shape.
    void trace(const Shape& shape);

    void moveTo(Point point) { add(point, kPathMove); }
    void lineTo(Point point) { add(point, kPathLine); }
    void curveTo(Point first, Point second, Point end);
    void addPolyline(std::span<const Point> points);
    void addPolygon(std::span<const Point> points);
    void clear();

    std::span<const Point> points() const { return points_; }
    std::span<const std::uint8_t> types() const { return types_; }

private:
    void add(Point point, std::uint8_t type);
    void close() { types_.back() |= kPathClose; }
    void traceArc(const Shape& shape);
    void traceBeziers(std::span<const Point> points);
    void traceContours(std::span<const Point> points, const PartSizes& sizes);
    void tracePath(std::span<const Point> points, const PathTypes& types);
    void traceSpline(std::span<const Point> points);

    Vector<Point> points_;
    Vector<std::uint8_t> types_;
};

/// The corners of a rectangle or an image, rotated: the first, then the one beside it, and around.
std::array<Point, 4> cornersOf(const Shape& shape);

/// The ellipse that a conic shape lies on: its centre, and from there its two rotated radii.
struct EllipseAxes {
    explicit EllipseAxes(const Shape& shape);

    Point offset(Point unit) const { return major * unit.x + minor * unit.y; }
    Point at(double degrees) const { return center + offset(direction(degrees)); }

    Point center;
    Point major;
    Point minor;
};

/// A text shape set in its font, to be traced piece by piece: its glyphs, then its rules.
class TextOutline {
public:
    explicit TextOutline(const Shape& shape);

    /// From ems along and above the baseline to the drawing.
    Point place(Point ems) const { return position_ + turned(ems, baseline_); }

    /// Holds the line's cell and all its ink.
    Box boxInEms() const;

    /// Adds the next piece to the outline; false when none was left.
    bool traceNext(Outline& outline);

    /// Adds a bar as long as the text, between two heights in ems.
    void traceBar(double bottom, double top, Outline& outline) const;

private:
    void traceGlyph(const platform::Glyph& glyph, Outline& outline) const;

    Point position_;
    Point baseline_;  ///< One em long.
    platform::TextLine line_;
    std::size_t nextGlyph_ = 0;
    double advance_ = 0;
    bool underlineDue_;
    bool strikeOutDue_;
};

}  // namespace host
