/*
 * Scales and moves points, then turns them in quarter steps; angles take the turn alone.
 */
#include "w2d/stream/transform.h"

#include "w2d/stream/result.h"

WT_Point32 WT_Transform::map(WT_Point32 point) const {
    const WT_Point32 moved{to_coordinate(point.x * x_scale + translation.x),
                           to_coordinate(point.y * y_scale + translation.y)};
    // With M for kTurnOffset, a moved point (10, 20) becomes (M - 20, 10) at 90 degrees.
    const WT_Point32 mirrored = WT_Point32{kTurnOffset, kTurnOffset} - moved;
    switch (rotation) {
        case 0: return moved;
        case 90: return {mirrored.y, moved.x};
        case 180: return mirrored;
        case 270: return {moved.y, mirrored.x};
        default: throw WT_Result::Not_Supported;
    }
}

std::uint16_t WT_Transform::turn(std::uint16_t angle) const {
    const std::int64_t quarters = rotation / kQuarterTurn;
    // The cast keeps the low 16 bits of the sum.
    return static_cast<std::uint16_t>(angle + quarters * (kFullTurn / 4));
}
