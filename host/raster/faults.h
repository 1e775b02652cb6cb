#pragma once

#include <cstddef>
#include <optional>

#include "raster/controls.h"

namespace host {

/// Counts a call of the operation. If it is the one to fail, gives the bytes it may still move.
std::optional<std::size_t> injectedFault(InjectedFault::Operation operation);

}  // namespace host
