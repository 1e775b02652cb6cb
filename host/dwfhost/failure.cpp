#include "dwfhost/failure.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <string_view>
#include <system_error>
#include <utility>

#include "dwfhost/text.h"
#include "platform/files.h"

namespace dwfhost {
namespace {

const char* meaningOf(HostResult result) {
    switch (result) {
        case HostResult::OutOfMemory: return "out of memory";
        case HostResult::WriteFailed: return "cannot be written";
        case HostResult::Corrupt: return "ends early, is corrupt or cannot be read";
        case HostResult::NotDwf: return "is not a DWF file, or its content is unusable";
        case HostResult::CannotOpen: return "cannot be opened";
        case HostResult::UnknownImageFormat: return "holds an image that is not a JPEG";
        case HostResult::BadImage: return "holds an image that cannot be decoded";
        default: return "was refused by a kernel";
    }
}

/// Only a plain file is read again: a pipe would wait for a writer, or give other bytes. The
/// signature is the one by which the module tells a package.
bool isPackage(const std::filesystem::path& file) {
    constexpr std::string_view kSignature = "(DWF V06";
    std::array<char, kSignature.size()> start{};
    const int descriptor = open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) return false;
    struct stat status {};
    const bool read = fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) &&
                      pread(descriptor, start.data(), start.size(), 0) == std::ssize(start);
    close(descriptor);
    return read && std::string_view(start.data(), start.size()) == kSignature;
}

std::string whyAPackageFails() {
    using enum platform::TemporaryDirectoryFault;
    constexpr std::pair<platform::TemporaryDirectoryFault, const char*> kFaults[] = {
        {Missing, "does not exist"},
        {NotWritable, "cannot be written in"},
        {Refused,
         "is refused, since another user could rename what lies in it or on the way to it"},
        {NotADirectory, "is not a directory"},
        {KeepsNoPermissions,
         "is on a file system that keeps no permissions, so other users could read the copy"},
    };
    const std::string directory = oneField(platform::temporaryDirectory());
    const auto fault = platform::temporaryDirectoryFault();
    for (const auto& [kind, words] : kFaults) {
        if (fault == kind) {
            return "its temporary copy cannot be made: the temporary directory " + directory + " " +
                   words;
        }
    }
    return "is not a DWF package, or its content is unusable, or its temporary copy in " +
           directory + " cannot be made";
}

}  // namespace

void checkInput(HostResult result, const std::filesystem::path& input) {
    if (result == HostResult::NotDwf && isPackage(input)) {
        throw Failure{input, result, whyAPackageFails()};
    }
    check(result, input);
}

Failure Failure::because(std::filesystem::path file, HostResult result, std::string_view cause) {
    return {std::move(file), result, std::string(meaningOf(result)) + ": " + std::string(cause)};
}

std::string systemWords(int error) {
    return std::generic_category().message(error);
}

std::string Failure::message() const {
    return oneField(wideName(file)) + ": " + (reason.empty() ? meaningOf(result) : reason) +
           " (code " + std::to_string(static_cast<int>(result)) + ")";
}

}  // namespace dwfhost
