#pragma once

#include <filesystem>
#include <string>

#include "dwffilter/result.h"

namespace dwfhost {

/// Ends a command.
struct Failure {
    std::filesystem::path file;
    HostResult result;
    std::string reason = {};  ///< When empty, the result says it.

    /// One line, without its end: the file, what went wrong, and the code.
    std::string message() const;
};

inline void check(HostResult result, const std::filesystem::path& file) {
    if (result != HostResult::Success) throw Failure{file, result};
}

}  // namespace dwfhost
