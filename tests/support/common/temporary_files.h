#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

#include "support/scratch_directory.h"

namespace support {

/// Sends temporary files to a directory of their own for as long as it lives. A `ScratchDirectory`
/// made later is among them.
class TemporaryFiles {
public:
    TemporaryFiles();
    ~TemporaryFiles();

    const std::filesystem::path& path() const { return directory_.path(); }

    /// How many there are now.
    std::size_t count() const;

private:
    ScratchDirectory directory_;
    std::optional<std::string> former_;
};

}  // namespace support
