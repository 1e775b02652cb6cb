#pragma once

#include <cstdint>

namespace platform {

/// The processor's time-stamp counter, or the steady clock's ticks where it has none.
std::uint64_t readCycleCounter();

}  // namespace platform
