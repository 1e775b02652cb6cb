#include "support/swap_at_a_call.h"

#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <future>
#include <iterator>
#include <thread>

#include <gtest/gtest.h>

#include "support/child_process.h"
#include "support/system_call_filter.h"

namespace support {
namespace {

/// Makes each call numbered `call` by this thread, and by those that it starts from now on, wait
/// for an answer on the descriptor that this gives; -1 with `errno` where it cannot.
int stopAtEach(long call) {
    constexpr auto kLoad = BPF_LD | BPF_W | BPF_ABS;
    const sock_filter program[] = {
        BPF_STMT(kLoad, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, kFilteredArchitecture, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(kLoad, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<std::uint32_t>(call), 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_USER_NOTIF),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    sock_fprog filter{static_cast<unsigned short>(std::size(program)),
                      const_cast<sock_filter*>(program)};
    if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0) return -1;
    return static_cast<int>(
        syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, SECCOMP_FILTER_FLAG_NEW_LISTENER, &filter));
}

/// Lets each call that waits on `listener` go on, the first once `swap` has run, and refuses the
/// one that comes once `done`, which ends this.
void answer(int listener, const std::function<void()>& swap, const std::atomic<bool>& done) {
    for (bool first = true;; first = false) {
        seccomp_notif call{};
        if (ioctl(listener, SECCOMP_IOCTL_NOTIF_RECV, &call) != 0) {
            if (errno == EINTR) continue;
            return;
        }
        // Read once: the body may be done by the time that a call let go has been answered, and
        // the call that tells so must still be answered.
        const bool last = done;
        seccomp_notif_resp answered{};
        answered.id = call.id;
        if (last) {
            answered.error = -EPERM;
        } else {
            if (first) swap();
            answered.flags = SECCOMP_USER_NOTIF_FLAG_CONTINUE;
        }
        static_cast<void>(ioctl(listener, SECCOMP_IOCTL_NOTIF_SEND, &answered));
        if (last) return;
    }
}

}  // namespace

std::optional<std::string> withASwapAtTheFirst(long call, const std::function<void()>& swap,
                                               const std::function<void()>& body) {
    if (kFilteredArchitecture == 0)
        return "no filter of system calls is written for this architecture";
    // Both run in the child, one after the other.
    std::promise<int> listening;
    std::atomic<bool> done = false;
    std::optional<std::thread> answering;
    const auto stop = [&]() -> std::optional<std::string> {
        // Started before the filter, so that the filter does not hold it up.
        answering.emplace([&] {
            const int listener = listening.get_future().get();
            if (listener >= 0) answer(listener, swap, done);
        });
        const int listener = stopAtEach(call);
        const auto refused =
            listener < 0 ? std::optional(refusal("cannot make a system call wait")) : std::nullopt;
        listening.set_value(listener);
        if (refused) answering->join();
        return refused;
    };
    return inAChild(stop, [&] {
        body();
        done = true;
        // Refused without being made, it tells the answering thread that the body is done.
        static_cast<void>(syscall(call, 0, 0, 0, 0));
        answering->join();
    });
}

}  // namespace support
