#pragma once

#include <vector>

#include "support/w2d_streams.h"

namespace support {

using Points = std::vector<WT_Point32>;

template <class Shape>
Points pointsOf(const Shape& shape) {
    return {shape.points().begin(), shape.points().end()};
}

/// The corners of a drawable's bounds.
Points boundsOf(WT_Drawable&& drawable, const WT_Stream_File* file = nullptr);

/// Points as the binary forms hold them, with coordinates of 16 and of 32 bits.
Bytes shortSteps(const Points& steps);
Bytes longSteps(const Points& steps);

}  // namespace support
