#pragma once

#include <linux/audit.h>

#include <cstdint>

namespace support {

/// The architecture whose system calls a filter in a test's child checks for, since their numbers
/// differ from one to another; 0 where no filter is written for this one.
#if defined(__x86_64__)
constexpr std::uint32_t kFilteredArchitecture = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
constexpr std::uint32_t kFilteredArchitecture = AUDIT_ARCH_AARCH64;
#else
constexpr std::uint32_t kFilteredArchitecture = 0;
#endif

}  // namespace support
