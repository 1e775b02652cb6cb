#pragma once

#include <filesystem>
#include <string>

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

}  // namespace support
