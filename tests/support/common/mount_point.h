#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace support {

/// Runs `body` in a child process in which `file` is a mount point: the file is bound over itself,
/// so that it reads as it did, but its name can be neither renamed over nor removed (EBUSY), as
/// where the system has mounted something there. The mount is made in a mount namespace of the
/// child's own, so that nothing outside the child sees it; for a user other than root, inside a
/// user namespace of its own too, where the child is still that user. The assertions are those of
/// the test that calls this. Where the child may not mount (it needs namespaces, and a user other
/// than root needs /proc), or could not keep the mount from those outside, as in a chroot, it runs
/// nothing and this gives why, for the test to skip, naming it.
[[nodiscard]] std::optional<std::string> withAMountPointAt(const std::filesystem::path& file,
                                                           const std::function<void()>& body);

}  // namespace support
