#include "support/failing_calls.h"

#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>

#include <cstddef>
#include <cstdint>

#include "support/child_process.h"
#include "support/system_call_filter.h"

namespace support {
namespace {

/// Answers `error` to each of `calls` from now on. Why it cannot, or nothing once it does.
std::optional<std::string> failEach(const std::vector<long>& calls, int error) {
    if (kFilteredArchitecture == 0)
        return "no filter of system calls is written for this architecture";
    constexpr auto kLoad = BPF_LD | BPF_W | BPF_ABS;
    std::vector<sock_filter> program = {
        statement(kLoad, offsetof(seccomp_data, arch)),
        jump(kFilteredArchitecture, 1, 0),
        statement(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        statement(kLoad, offsetof(seccomp_data, nr)),
    };
    // Each call that matches jumps over the rest of them and the answer that allows it.
    for (std::size_t left = calls.size(); left > 0; --left) {
        program.push_back(jump(static_cast<std::uint32_t>(calls[calls.size() - left]),
                               static_cast<std::uint8_t>(left), 0));
    }
    program.push_back(statement(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
    program.push_back(
        statement(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | static_cast<std::uint32_t>(error)));
    const sock_fprog filter{static_cast<unsigned short>(program.size()), program.data()};
    if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0) return refusal("cannot keep new privileges");
    if (prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &filter) != 0) {
        return refusal("cannot filter the system calls");
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> withCallsThatFail(const std::vector<long>& calls, int error,
                                             const std::function<void()>& body) {
    return inAChild([&] { return failEach(calls, error); }, body);
}

}  // namespace support
