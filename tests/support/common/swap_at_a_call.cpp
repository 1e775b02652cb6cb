#include "support/swap_at_a_call.h"

#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <future>
#include <iterator>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "support/child_process.h"
#include "support/system_call_filter.h"

namespace support {
namespace {

/// As many as a system call takes.
constexpr std::size_t kArguments = 6;

/// Makes each such call by this thread, and by those that it starts from now on, wait for an
/// answer on the descriptor that this gives; -1 with `errno` where it cannot.
int stopAtEach(const SystemCall& call) {
    constexpr auto kLoad = BPF_LD | BPF_W | BPF_ABS;
    constexpr sock_filter kAllow = BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW);
    std::vector<sock_filter> program = {
        BPF_STMT(kLoad, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, kFilteredArchitecture, 1, 0),
        kAllow,
        BPF_STMT(kLoad, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<std::uint32_t>(call.number), 1, 0),
        kAllow,
    };
    if (call.bits != 0) {
        program.insert(program.end(), {
                                          BPF_STMT(kLoad, argumentAt(call.argument)),
                                          BPF_STMT(BPF_ALU | BPF_AND | BPF_K, call.bits),
                                          BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, call.bits, 1, 0),
                                          kAllow,
                                      });
    }
    program.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_USER_NOTIF));
    sock_fprog filter{static_cast<unsigned short>(program.size()), program.data()};
    if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0) return -1;
    return static_cast<int>(
        syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, SECCOMP_FILTER_FLAG_NEW_LISTENER, &filter));
}

/// Makes the call without its being made: the filter refuses it, which tells the answering thread
/// that the body is done.
void tellDone(const SystemCall& call) {
    std::array<long, kArguments> arguments{};
    arguments.at(call.argument) = call.bits;
    static_cast<void>(syscall(call.number, arguments[0], arguments[1], arguments[2], arguments[3],
                              arguments[4], arguments[5]));
}

/// Lets each call that waits on `listener` go on, the first once `swap` has run, and refuses the
/// one that comes once `done`, which ends this.
void answer(int listener, const std::function<void()>& swap, const std::atomic<bool>& done) {
    for (bool first = true;; first = false) {
        seccomp_notif call{};
        while (ioctl(listener, SECCOMP_IOCTL_NOTIF_RECV, &call) != 0) {
            if (errno != EINTR) return;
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

std::optional<std::string> withASwapAtTheFirst(SystemCall call, const std::function<void()>& swap,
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
        tellDone(call);
        answering->join();
    });
}

}  // namespace support
