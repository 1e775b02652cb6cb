#pragma once

#include <cstdio>
#include <memory>
#include <string_view>

namespace platform {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

using File = std::unique_ptr<std::FILE, FileCloser>;

/// Opens a file by its wide name, with a mode as `fopen` takes it; null when that fails.
/// Programs that the host starts do not inherit the file.
File openFile(std::u16string_view name, std::string_view mode);

/// False when the file could not be deleted.
bool removeFile(std::u16string_view name);

}  // namespace platform
