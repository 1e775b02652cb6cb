#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/bytes.h"

namespace support {

/// A new, empty directory that is removed with all it holds.
class ScratchDirectory {
public:
    ScratchDirectory();
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;
    ~ScratchDirectory();

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& name) const {
        return path_ / name;
    }

    /// Makes the file, and the folders its name has, and returns its path.
    std::filesystem::path write(const std::filesystem::path& name, const Piece& content) const;
    Bytes read(const std::filesystem::path& name) const;

    /// Runs a shell command in the directory; true when it succeeded.
    bool run(const std::string& command) const;

private:
    std::filesystem::path path_;
};

/// The whole of a file; throws when it cannot be opened.
Bytes readFile(const std::filesystem::path& path);

/// The whole of a file as text; empty also where it cannot be read, so that a test goes on to its
/// other cases.
std::string textOf(const std::filesystem::path& file);

/// The names of what lies in `folder`, sorted.
std::vector<std::string> namesIn(const std::filesystem::path& folder);

/// The permissions of `file` itself, not of what it links to; 0 where it cannot be looked at.
mode_t modeOf(const std::filesystem::path& file);

}  // namespace support
