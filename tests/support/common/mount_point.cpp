/*
 * Builds the set-up step that binds a file over itself and hands it, with the test's body, to
 * inAChild; a step that fails returns its reason at once, so the later ones are not tried.
 */
#include "support/mount_point.h"

#include <sys/mount.h>
#include <unistd.h>

#include "support/child_process.h"
#include "support/without_proc.h"

namespace support {

std::optional<std::string> withAMountPointAt(const std::filesystem::path& file,
                                             const std::function<void()>& body) {
    const auto mountOver = [&]() -> std::optional<std::string> {
        if (geteuid() != 0) {
            // Comes first, since a user other than root needs the rights of a user namespace to
            // make a mount namespace.
            if (auto refused = enterAUserNamespace()) return refused;
        }
        if (auto refused = keepMountsApart()) return refused;
        // Where only /proc could be kept apart, a mount elsewhere would be seen outside.
        if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
            return refusal("cannot keep the mounts of / apart");
        }
        if (mount(file.c_str(), file.c_str(), nullptr, MS_BIND, nullptr) != 0) {
            return refusal("cannot bind a file over itself");
        }
        return std::nullopt;
    };
    return inAChild(mountOver, body);
}

}  // namespace support
