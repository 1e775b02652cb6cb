#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "support/scratch_directory.h"

namespace support {

/// What dwfhost takes from its module: the four exports, and the operations of the kernels that the
/// module needs.
inline const std::vector<std::string> kHostOperations = {
    "fltInfo",         "fltLoad",       "fltSave",         "fltFreeData",      "rkOpenFile",
    "rkCloseFile",     "rkInitBitmap",  "rkDecodeImage",   "vkInitHandle",     "vkFreeHandle",
    "vkDescribeLayer", "vkEnumObjects", "vkGetObjectData", "vkFreeObjectData", "vkGetObjectLink",
};

/// Builds, under `name` in `directory`, a library whose loading leaves a file named "planted-ran"
/// in the working folder, with `compiler`, a command that compiles C; true when it was built. It
/// defines each of `functions` as one that does nothing, so that a program that needs them loads it
/// whole.
bool plantLibrary(const ScratchDirectory& directory, const std::filesystem::path& name,
                  const std::string& compiler, const std::vector<std::string>& functions = {});

}  // namespace support
