#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace support {

/// Runs `body` in a child process where `mountPoint`, an empty directory, holds a file system in
/// memory that keeps no extended attributes, and so no ACLs: asked for one, it answers ENOTSUP.
///
/// The child mounts it in a mount namespace of its own, so that nothing outside it sees the mount;
/// for a user other than root, inside a user namespace of its own too, where the child is still
/// that user, who is mapped into it through /proc. The assertions are those of the test that calls
/// this. Where the child cannot mount it, it runs nothing and this gives why, for the test to skip,
/// naming it.
[[nodiscard]] std::optional<std::string> withAFileSystemWithoutAttributes(
    const std::filesystem::path& mountPoint, const std::function<void()>& body);

}  // namespace support
