#pragma once

#include <cstdint>
#include <limits>

#include "w2d/stream/geometry.h"

/// A mapping of points: a scale, then a translation, then some quarter turns.
struct WT_Transform {
    /// A turn takes coordinates from this instead of negating them, so that they stay positive.
    static constexpr std::int32_t kTurnOffset = std::numeric_limits<std::int32_t>::max();

    static constexpr std::int32_t kQuarterTurn = 90;

    WT_Point32 translation;
    double x_scale = 1.0;
    double y_scale = 1.0;
    std::int32_t rotation = 0;  ///< In degrees: 0, 90, 180 or 270.

    /// Throws `Not_Supported` for any other rotation.
    WT_Point32 map(WT_Point32 point) const;

    /// An angle, in parts of `kFullTurn`, after the quarter turns.
    std::uint16_t turn(std::uint16_t angle) const;
};
