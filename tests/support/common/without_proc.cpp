#include "support/without_proc.h"

#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>

#include "support/child_process.h"

namespace support {
namespace {

/// Why /proc cannot be hidden, or nothing once it is or where there is none.
std::optional<std::string> hideProc() {
    if (!procIsMounted()) return std::nullopt;
    if (auto refused = keepMountsApart()) return refused;
    if (mount("none", "/proc", "tmpfs", MS_NOSUID | MS_NODEV | MS_NOEXEC, "size=4k") != 0) {
        return refusal("cannot mount over /proc");
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> keepMountsApart() {
    if (unshare(CLONE_NEWNS) != 0) return refusal("cannot make a mount namespace");
    // Where / is no mount point, a mount over /proc stands on the mount of /proc, so that one is
    // enough to keep it from the mounts outside.
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 &&
        (errno != EINVAL || mount(nullptr, "/proc", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)) {
        return refusal("cannot make the mounts private");
    }
    return std::nullopt;
}

std::optional<std::string> withoutProc(const std::function<void()>& body) {
    return inAChild(hideProc, body);
}

std::optional<std::string> whyProcCannotBeHidden() {
    static const std::optional<std::string> why = withoutProc([] {});
    return why;
}

bool procIsMounted() {
    return access("/proc/self", R_OK) == 0;
}

}  // namespace support
