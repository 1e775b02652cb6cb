#pragma once

#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>

#include <cstddef>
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

/// Where the low half of a call's argument numbered `index` stands in what a filter reads.
constexpr std::uint32_t argumentAt(std::size_t index) {
    return static_cast<std::uint32_t>(offsetof(seccomp_data, args) + index * sizeof(std::uint64_t));
}

/// A step of a filter that does `code` with `value`.
constexpr sock_filter statement(std::uint16_t code, std::uint32_t value) {
    return BPF_STMT(code, value);
}

/// A step that goes on `ifEqual` steps further where what was loaded is `value`, else `otherwise`.
constexpr sock_filter jump(std::uint32_t value, std::uint8_t ifEqual, std::uint8_t otherwise) {
    return BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, value, ifEqual, otherwise);
}

}  // namespace support
