/*
 * Reduces angles to one turn and makes unit vectors from them.
 */
#include "vector/geometry.h"

#include <numbers>

namespace host {

double normalizedAngle(double degrees) {
    const double rest = std::fmod(degrees, kFullTurn);
    const double angle = rest < 0 ? rest + kFullTurn : rest;
    // A NaN fails both comparisons and gives 0. So does a tiny negative angle that rounding has
    // lifted to 360.
    return angle > 0 && angle < kFullTurn ? angle : 0;
}

Point direction(double degrees) {
    constexpr Point kAxes[] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    const double angle = normalizedAngle(degrees);
    const int quadrant = static_cast<int>(angle / kQuarterTurn);
    const double radians = (angle - quadrant * kQuarterTurn) * std::numbers::pi / 180;
    // Only the rest within the quadrant goes through cos and sin: 180 leaves 0 there, and {1, 0}
    // turned by {-1, 0} is exactly {-1, 0}.
    return turned({std::cos(radians), std::sin(radians)}, kAxes[quadrant % 4]);
}

}  // namespace host
