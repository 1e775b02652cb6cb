#pragma once

#include <cstdio>

#include "dwfhost/kernels.h"

namespace dwfhost {

/// Prints the background, then a line for each object in the order they were added, which
/// `kernels` read from the drawing.
HostResult printListing(const Kernels& kernels, VectorHandle& drawing, std::FILE* output);

}  // namespace dwfhost
