/*
 * Reduces points and drawables to plain vectors that a test can compare with `==`.
 */
#include "support/shapes.h"

namespace support {
namespace {

Bytes encoded(const Points& steps, Bytes (*coordinate)(std::int64_t)) {
    Bytes run;
    // Each point adds x and then y, with no separator or count.
    for (const WT_Point32 step : steps) run = bytes({run, coordinate(step.x), coordinate(step.y)});
    return run;
}

}  // namespace

Points boundsOf(WT_Drawable&& drawable, const WT_Stream_File* file) {
    // The bounds are computed on request, so they must be updated before they are read.
    drawable.update_bounds(file);
    return {drawable.bounds().minimum(), drawable.bounds().maximum()};
}

Bytes shortSteps(const Points& steps) {
    return encoded(steps, le16);
}

Bytes longSteps(const Points& steps) {
    return encoded(steps, le32);
}

}  // namespace support
