#pragma once

#include "vector/shape.h"

namespace host {

/// False for a shape with a number that is absurd or none. Such a shape is kept, but never shown.
bool isSane(const Shape& shape);

/// Widens the box to hold the shape, if that is sane. A free curve counts with its control points.
void extend(Box& box, const Shape& shape);

}  // namespace host
