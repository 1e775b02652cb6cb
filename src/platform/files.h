#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

using File = std::unique_ptr<std::FILE, FileCloser>;

/// Opens a file by its wide name, with a mode as `fopen` takes it; null when that fails.
/// Programs that the host starts do not inherit the file.
File openFile(std::u16string_view name, std::string_view mode);

/// The size in bytes of an open file; nothing when the system cannot tell.
std::optional<std::uint64_t> fileSize(std::FILE& file);

struct TemporaryFile {
    /// Opening it gives a handle of its own, with its own position. A file without a name in the
    /// directory is reached through this one only in this process, and only while `file` is open.
    std::u16string name;
    File file;  ///< Open for reading and writing. Closing it ends a file without a name.
};

enum class TemporaryLife {
    /// The file has no name in the directory, so it is gone once the last handle on it is closed,
    /// however the process ends. Where the file system cannot make such a file, it is made under a
    /// name and that name is removed at once.
    UntilClosed,
    /// The file keeps its name, which begins with the prefix; removing it is up to the caller.
    UntilRemoved,
};

/// Makes a new, empty file that only its owner can use, in the directory that TMPDIR names or else
/// in /tmp. `prefix` must not hold a slash. On failure, also when memory runs out, no file is left.
std::optional<TemporaryFile> createTemporaryFile(std::u16string_view prefix,
                                                 TemporaryLife life = TemporaryLife::UntilClosed);

/// A name under which this process opens the file that `descriptor` has open, again and with a
/// position of its own, while the descriptor stays open. It needs /proc.
std::string nameOfDescriptor(int descriptor);

/// How many files the process may have open at once.
std::size_t openFileLimit();

/// False when the file could not be deleted. Allocates nothing, so a destructor may call it.
bool removeFile(std::u16string_view name) noexcept;

}  // namespace platform
