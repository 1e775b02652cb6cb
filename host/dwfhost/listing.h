#pragma once

#include <cstdio>

#include "dwffilter/vector_kernel.h"

namespace dwfhost {

/// Prints the background, then a line for each object in the order they were added.
HostResult printListing(VectorHandle& drawing, std::FILE* output);

}  // namespace dwfhost
