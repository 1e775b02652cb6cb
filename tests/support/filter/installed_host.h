#pragma once

#include <filesystem>

namespace support {

/// Lays out under `prefix` what installing the build in `build` gives: the program as bin/dwfhost,
/// and the module and both kernels in lib/, so that running it reaches nothing in the build. Gives
/// the program's path; throws where a file cannot be copied.
std::filesystem::path installHost(const std::filesystem::path& build,
                                  const std::filesystem::path& prefix);

}  // namespace support
