#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "dwffilter/result.h"

namespace dwfhost {

/// Ends a command.
struct Failure {
    std::filesystem::path file;
    HostResult result;
    std::string reason = {};  ///< When empty, the result says it.

    /// The result's own words, then the cause: "cannot be opened: Permission denied".
    static Failure because(std::filesystem::path file, HostResult result, std::string_view cause);

    /// One line, without its end: the file, what went wrong, and the code, made safe as a whole by
    /// `oneField`, whatever the names in it hold.
    std::string message() const;
};

/// What the system says of `error`, a value of `errno`, in its own words.
std::string systemWords(int error);

inline void check(HostResult result, const std::filesystem::path& file) {
    if (result != HostResult::Success) throw Failure{file, result};
}

/// As `check`, for a call that read `input`, which is looked at to say why it failed. Where it
/// cannot be opened, the words say what is missing or no folder on the way to it, or what the
/// system says. A pipe or a device that cannot be read from its start twice, as the module reads
/// a drawing, is said to be so. The module reads a package from a temporary copy, and a copy that
/// cannot be made gives the result of an unusable file, so the words for that result name both
/// causes: the temporary directory alone where it can be seen to be at fault, and the package alone
/// where a file can be made there and its file system has room for the package.
void checkInput(HostResult result, const std::filesystem::path& input);

/// Why a write failed with `error`, a value of `errno`: a file that would outgrow this process's
/// limit on a file's size says that limit; elsewhere the system's words.
std::string whyAWriteFailed(int error);

/// As `check`, for the module's save of `output` into what `descriptor` has open, which is looked
/// at where the save failed, to say why: a file that reached this process's limit on a file's size,
/// a full file system.
void checkSaved(HostResult result, const std::filesystem::path& output, int descriptor);

}  // namespace dwfhost
