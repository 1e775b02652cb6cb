/*
 * Reads a tick count whose unit depends on the platform, so differences are not seconds.
 */
#include "platform/cycle_counter.h"

#include <chrono>

namespace platform {

std::uint64_t readCycleCounter() {
#if defined(__x86_64__) || defined(__i386__)
    return __builtin_ia32_rdtsc();
#else
    return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
#endif
}

}  // namespace platform
