#include "support/without_proc.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <system_error>

#include <gtest/gtest.h>

namespace support {
namespace {

int failureCount() {
    return testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
}

/// Why /proc cannot be hidden, or nothing once it is.
std::optional<std::string> hideProc() {
    const auto refused = [](const char* step) {
        return std::string(step) + ": " + strerror(errno);
    };
    if (unshare(CLONE_NEWNS) != 0) return refused("cannot make a mount namespace");
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        return refused("cannot make the mounts private");
    }
    if (mount("none", "/proc", "tmpfs", MS_NOSUID | MS_NODEV | MS_NOEXEC, "size=4k") != 0) {
        return refused("cannot mount over /proc");
    }
    return std::nullopt;
}

/// Runs in the child, and never returns.
[[noreturn]] void runChild(int report, const std::function<void()>& body) {
    if (const auto refused = hideProc()) {
        static_cast<void>(write(report, refused->data(), refused->size()));
        _exit(0);
    }
    const int before = failureCount();
    try {
        body();
    } catch (const std::exception& thrown) {
        ADD_FAILURE() << "threw " << thrown.what();
    } catch (...) {
        ADD_FAILURE() << "threw";
    }
    std::fflush(nullptr);
    _exit(failureCount() == before ? 0 : 1);
}

}  // namespace

std::optional<std::string> withoutProc(const std::function<void()>& body) {
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) throw std::system_error(errno, std::generic_category());
    std::fflush(nullptr);  // Or the child would print again what waits in a buffer.
    const pid_t child = fork();
    if (child == 0) {
        close(report[0]);
        runChild(report[1], body);
    }
    close(report[1]);
    std::string refused;
    char block[256];
    for (ssize_t count; (count = read(report[0], block, sizeof block)) != 0;) {
        if (count > 0) refused.append(block, static_cast<std::size_t>(count));
        if (count < 0 && errno != EINTR) break;
    }
    close(report[0]);

    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child) {
        ADD_FAILURE() << "the child could not be started or waited for";
    } else if (!refused.empty()) {
        return refused;
    } else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        ADD_FAILURE() << "the child without /proc failed, with status " << status;
    }
    return std::nullopt;
}

std::optional<std::string> whyProcCannotBeHidden() {
    static const std::optional<std::string> why = withoutProc([] {});
    return why;
}

bool procIsMounted() {
    return access("/proc/self", R_OK) == 0;
}

}  // namespace support
