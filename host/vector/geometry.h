#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

namespace host {

inline constexpr double kFullTurn = 360;
inline constexpr double kQuarterTurn = 90;

/// Numbers beyond this count as absurd; those within it can be multiplied without overflow.
inline constexpr double kLargestCoordinate = 1e100;

struct Point {
    double x = 0;
    double y = 0;

    bool operator==(const Point&) const = default;
    Point operator+(Point other) const { return {x + other.x, y + other.y}; }
    Point operator-(Point other) const { return {x - other.x, y - other.y}; }
    Point operator*(double factor) const { return {x * factor, y * factor}; }

    double length() const { return std::sqrt(x * x + y * y); }

    /// False also when a coordinate is no number.
    bool isSane() const {
        return std::abs(x) <= kLargestCoordinate && std::abs(y) <= kLargestCoordinate;
    }
};

/// The same direction from 0 to below 360 degrees; 0 for what is no finite number.
double normalizedAngle(double degrees);

/// The point of the unit circle at an angle, exact at every quarter turn.
Point direction(double degrees);

/// Turns a point about the origin, as far as `toward` is turned from the x axis, and scales it by
/// the length of `toward`.
inline Point turned(Point point, Point toward) {
    return {point.x * toward.x - point.y * toward.y, point.x * toward.y + point.y * toward.x};
}

/// An upright box around the points that were added.
struct Box {
    static constexpr double kInfinity = std::numeric_limits<double>::infinity();

    Point low = {kInfinity, kInfinity};
    Point high = {-kInfinity, -kInfinity};

    void add(Point point) {
        low = {std::min(low.x, point.x), std::min(low.y, point.y)};
        high = {std::max(high.x, point.x), std::max(high.y, point.y)};
    }

    bool isEmpty() const { return low.x > high.x; }
    bool contains(Point point) const {
        return point.x >= low.x && point.x <= high.x && point.y >= low.y && point.y <= high.y;
    }
    Point size() const { return high - low; }
    Point center() const { return (low + high) * 0.5; }
};

}  // namespace host
