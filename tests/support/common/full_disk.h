#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace support {

/// Runs `body` in a child process with the name of an empty file of its own on a file system that
/// is full, as a disk may be: each write that would give the file a byte fails with ENOSPC. So a
/// test of a full disk writes to no device of the system's.
///
/// The file system lives in memory and is mounted in a mount namespace of the child's own, so that
/// nothing outside it sees the mount; for a user other than root, inside a user namespace of its
/// own too, where the child is still that user. Such a user is mapped into it through /proc: where
/// /proc is absent, the child keeps every file from growing instead, and such a write fails with
/// EFBIG, as at the limit on a file's size. The assertions are those of the test that calls this.
/// Where the child can do neither, it runs nothing and this gives why, for the test to skip,
/// naming it.
[[nodiscard]] std::optional<std::string> withAFullDisk(
    const std::function<void(const std::filesystem::path& file)>& body);

}  // namespace support
