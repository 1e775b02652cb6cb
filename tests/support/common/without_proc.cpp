#include "support/without_proc.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>

#include "support/child_process.h"

namespace support {
namespace {

bool writeWhole(const char* name, std::string_view text) {
    const int file = open(name, O_WRONLY | O_CLOEXEC);
    const bool written = file >= 0 && write(file, text.data(), text.size()) == std::ssize(text);
    if (file >= 0) close(file);
    return written;
}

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

std::optional<std::string> enterAUserNamespace() {
    const std::string user = std::to_string(geteuid());
    const std::string group = std::to_string(getegid());
    if (unshare(CLONE_NEWUSER) != 0) {
        return std::string("cannot make a user namespace: ") + std::strerror(errno);
    }
    // Without a map, the user would own no file that it made on what it mounts.
    if (!writeWhole("/proc/self/setgroups", "deny") ||
        !writeWhole("/proc/self/uid_map", user + " " + user + " 1") ||
        !writeWhole("/proc/self/gid_map", group + " " + group + " 1")) {
        return refusal("cannot map this user into a user namespace of their own through /proc");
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
