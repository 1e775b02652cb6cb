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
    std::u16string name;  ///< The whole path.
    File file;            ///< Open for reading and writing.
};

/// Makes a new, empty file that only its owner can use, in the directory that TMPDIR names or else
/// in /tmp. Its name begins with `prefix`, which must not hold a slash. Removing the file is up to
/// the caller. On failure, also when memory runs out, no file is left.
std::optional<TemporaryFile> createTemporaryFile(std::u16string_view prefix);

/// False when the file could not be deleted. Allocates nothing, so a destructor may call it.
bool removeFile(std::u16string_view name) noexcept;

}  // namespace platform
