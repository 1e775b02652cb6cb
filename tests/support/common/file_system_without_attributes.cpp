/*
 * Mounts a ramfs in a child and checks that it refuses extended attributes before the body runs.
 */
#include "support/file_system_without_attributes.h"

#include <sys/mount.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>

#include "support/child_process.h"
#include "support/without_proc.h"

namespace support {
namespace {

/// Why the file system cannot be mounted on `mountPoint`, or nothing once it is.
std::optional<std::string> mountWithoutAttributes(const std::filesystem::path& mountPoint) {
    // The user namespace comes first, since it gives a user other than root the rights that the
    // mounts below need.
    if (geteuid() != 0) {
        if (auto refused = enterAUserNamespace()) return refused;
    }
    if (auto refused = keepMountsApart()) return refused;
    if (mount("none", mountPoint.c_str(), "ramfs", MS_NOSUID | MS_NODEV | MS_NOEXEC, "mode=0755") !=
        0) {
        return refusal("cannot mount a file system in memory");
    }
    // Only ENOTSUP will do: a success, or another error such as EPERM, does not show that
    // attributes are unsupported.
    if (setxattr(mountPoint.c_str(), "user.probe", "", 0, 0) == 0 || errno != ENOTSUP) {
        return "the file system in memory keeps extended attributes here";
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> withAFileSystemWithoutAttributes(const std::filesystem::path& mountPoint,
                                                            const std::function<void()>& body) {
    return inAChild([&] { return mountWithoutAttributes(mountPoint); }, body);
}

}  // namespace support
