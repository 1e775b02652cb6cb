#pragma once

#include <filesystem>
#include <string>

#include "support/scratch_directory.h"

namespace support {

/// Builds, under `name` in `directory`, a library whose loading leaves a file named "planted-ran"
/// in the working folder, with `compiler`, a command that compiles C; true when it was built.
bool plantLibrary(const ScratchDirectory& directory, const std::filesystem::path& name,
                  const std::string& compiler);

}  // namespace support
