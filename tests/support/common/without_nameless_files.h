#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace support {

/// Runs `body` in a child process where no file can be made without a name, as on a file system
/// that cannot make one: opening a directory with `O_TMPFILE` fails there with `EOPNOTSUPP`, also
/// in the programs that the child starts. The assertions are those of the test that calls this.
/// Where the child cannot be kept from such files, it runs nothing and this gives why, for the
/// test to skip, naming it.
[[nodiscard]] std::optional<std::string> withoutNamelessFiles(const std::function<void()>& body);

/// Whether the file system of `directory` can make a file without a name there, here and now.
[[nodiscard]] bool makesNamelessFiles(const std::filesystem::path& directory);

}  // namespace support
