#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>

/// A point in drawing units, or the step from one to another. Sums and differences wrap around.
struct WT_Point32 {
    std::int32_t x = 0;
    std::int32_t y = 0;

    friend constexpr bool operator==(WT_Point32, WT_Point32) = default;

    friend constexpr WT_Point32 operator+(WT_Point32 left, WT_Point32 right) {
        return {static_cast<std::int32_t>(std::int64_t{left.x} + right.x),
                static_cast<std::int32_t>(std::int64_t{left.y} + right.y)};
    }

    friend constexpr WT_Point32 operator-(WT_Point32 left, WT_Point32 right) {
        return {static_cast<std::int32_t>(std::int64_t{left.x} - right.x),
                static_cast<std::int32_t>(std::int64_t{left.y} - right.y)};
    }
};

/// A step as the short binary forms hold it.
struct WT_Point16 {
    std::int16_t x = 0;
    std::int16_t y = 0;

    constexpr operator WT_Point32() const { return {x, y}; }
};

inline constexpr std::size_t kCornerCount = 4;

/// The corners of a box that may be turned or slanted, in order around it.
using WT_Quadrilateral = std::array<WT_Point32, kCornerCount>;

/// The least box around some points. While there are none, both corners are (0, 0).
class WT_Bounds {
public:
    bool is_empty() const { return empty_; }
    WT_Point32 minimum() const { return minimum_; }
    WT_Point32 maximum() const { return maximum_; }

    void add(WT_Point32 point) {
        if (empty_) minimum_ = maximum_ = point;
        empty_ = false;
        minimum_ = {std::min(minimum_.x, point.x), std::min(minimum_.y, point.y)};
        maximum_ = {std::max(maximum_.x, point.x), std::max(maximum_.y, point.y)};
    }

private:
    WT_Point32 minimum_;
    WT_Point32 maximum_;
    bool empty_ = true;
};

/// Angles count in these parts of a full turn, counter-clockwise.
inline constexpr std::int32_t kFullTurn = 65'536;

/// Truncates toward zero. A value out of range gives the nearest coordinate, and NaN gives 0.
constexpr std::int32_t to_coordinate(double value) {
    using Limits = std::numeric_limits<std::int32_t>;
    if (value >= Limits::max()) return Limits::max();
    if (value <= Limits::min()) return Limits::min();
    return value > Limits::min() ? static_cast<std::int32_t>(value) : 0;
}
