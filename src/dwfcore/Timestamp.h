#pragma once

#include <cstdint>

#include "platform/cycle_counter.h"

namespace DWFCore {

/// The processor's cycle count: a cheap value that keeps changing, not a time.
inline std::uint64_t ReadTimestampCounter() {
    return platform::readCycleCounter();
}

}  // namespace DWFCore
