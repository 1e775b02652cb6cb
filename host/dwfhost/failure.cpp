#include "dwfhost/failure.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string_view>
#include <system_error>
#include <utility>

#include "dwfhost/descriptor.h"
#include "dwfhost/text.h"
#include "platform/files.h"
#include "platform/unicode.h"

namespace dwfhost {
namespace {

namespace fs = std::filesystem;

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

/// This process's limit on the size of a file, where it has one.
std::optional<rlim_t> fileSizeLimit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) {
        return std::nullopt;
    }
    return limit.rlim_cur;
}

/// The blocks that this user may still fill. Root may also fill those that a file system keeps for
/// it.
fsblkcnt_t blocksLeft(const struct statvfs& space) {
    return geteuid() == 0 ? space.f_bfree : space.f_bavail;
}

/// Whether a copy of `input` can be seen to fit where the module makes one: a temporary file is
/// made there just now, and its file system has room for the whole input, within this process's
/// limit on the size of a file.
bool aCopyFits(const fs::path& input) {
    struct stat status {};
    if (stat(input.c_str(), &status) != 0) return false;
    const auto copy = platform::createTemporaryFile(u"dwfhost");
    struct statvfs space {};
    if (!copy || fstatvfs(fileno(copy->file.get()), &space) != 0) return false;
    const auto size = static_cast<std::uint64_t>(status.st_size);
    const auto limit = fileSizeLimit();
    return (!limit || size <= *limit) &&
           size <= std::uint64_t{blocksLeft(space)} * std::uint64_t{space.f_frsize};
}

/// Why the package `input` could not be read: its temporary copy where the temporary directory can
/// be seen to be at fault, the package alone where the copy can be seen to fit, else both.
std::string whyAPackageFails(const fs::path& input) {
    using enum platform::TemporaryDirectoryFault;
    constexpr std::pair<platform::TemporaryDirectoryFault, const char*> kFaults[] = {
        {Missing, "does not exist"},
        {Loop, "leads through too many symbolic links, as a loop of them does"},
        {NotSearchable,
         "is closed to this user: it, or a folder on the way to it, may not be searched"},
        {NotWritable, "cannot be written in"},
        {Refused,
         "is refused, since another user could rename what lies in it or on the way to it"},
        {NotADirectory, "is not a directory"},
        {KeepsNoPermissions,
         "is on a file system that keeps no permissions, so other users could read the copy"},
    };
    constexpr std::string_view kUnusable = "is not a DWF package, or its content is unusable";
    // A copy that fits shows a directory without a fault, which is not looked for again.
    if (aCopyFits(input)) return std::string(kUnusable);
    const std::string directory = platform::toUtf8(platform::temporaryDirectory());
    const auto fault = platform::temporaryDirectoryFault();
    for (const auto& [kind, words] : kFaults) {
        if (fault == kind) {
            return "its temporary copy cannot be made: the temporary directory " + directory + " " +
                   words;
        }
    }
    return std::string(kUnusable) + ", or its temporary copy in " + directory + " cannot be made";
}

/// What keeps the system from finding `input`, which gave `error`: the first part of the name on
/// the way to it that is missing, no folder, or a folder that this user may not search; a link
/// that leads nowhere; else the system's words.
std::string whyItIsNotFound(const fs::path& input, int error) {
    fs::path reached;
    for (auto part = input.begin(); part != input.end() && std::next(part) != input.end(); ++part) {
        if (part->empty()) break;
        reached /= *part;
        struct stat status {};
        if (stat(reached.c_str(), &status) != 0) {
            if (errno != ENOENT) return systemWords(errno);
            if (lstat(reached.c_str(), &status) == 0)
                return reached.string() + " is a link to nothing";
            return "the folder " + reached.string() + " does not exist";
        }
        if (!S_ISDIR(status.st_mode)) return reached.string() + " is not a folder";
        if (access(reached.c_str(), X_OK) != 0) {
            return "the folder " + reached.string() + " may not be searched by this user";
        }
    }
    struct stat link {};
    if (error == ENOENT && lstat(input.c_str(), &link) == 0) return "it is a link to nothing";
    return systemWords(error);
}

/// Why the module could not open `input`, where a look at it tells. A device is not opened again,
/// since opening some does more than give access.
std::optional<std::string> whyItCannotBeOpened(const fs::path& input) {
    struct stat status {};
    if (stat(input.c_str(), &status) != 0) {
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR || error == EACCES) {
            return whyItIsNotFound(input, error);
        }
        return systemWords(error);
    }
    if (S_ISDIR(status.st_mode)) return systemWords(EISDIR);
    if (S_ISSOCK(status.st_mode)) return "it is a socket, which cannot be opened as a file";
    if (access(input.c_str(), R_OK) != 0) return systemWords(errno);
    return std::nullopt;
}

/// The module reads the start of a drawing twice: to tell what it holds, and then to read it. A
/// pipe cannot give it twice, nor can some devices.
std::optional<std::string> whyItCannotBeReadTwice(const fs::path& input) {
    constexpr std::string_view kTwice =
        " cannot be read from its start twice, as a drawing must be";
    struct stat status {};
    if (stat(input.c_str(), &status) != 0) return std::nullopt;
    if (S_ISFIFO(status.st_mode)) return "is a pipe, which" + std::string(kTwice);
    if (!S_ISCHR(status.st_mode) && !S_ISBLK(status.st_mode)) return std::nullopt;
    const Descriptor device(open(input.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!device || lseek(device.get(), 0, SEEK_SET) == 0) return std::nullopt;
    return "is a device that" + std::string(kTwice);
}

std::string outgrowsTheLimit(rlim_t limit) {
    return "it would outgrow this process's limit on the size of a file, " + std::to_string(limit) +
           " bytes";
}

/// The module saves into a plain file, or into a draft in memory, on a file system without a size
/// of its own, which is never full. A device that it writes directly can go back to what was
/// written, so there is nothing to tell of it.
std::optional<std::string> whyTheSaveFailed(int descriptor) {
    struct stat status {};
    if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
    const auto limit = fileSizeLimit();
    if (limit && static_cast<rlim_t>(status.st_size) >= *limit) return outgrowsTheLimit(*limit);
    struct statvfs space {};
    // A file system without a size of its own, as a draft in memory is on, is never full.
    if (fstatvfs(descriptor, &space) == 0 && space.f_blocks != 0 && blocksLeft(space) == 0) {
        return systemWords(ENOSPC);
    }
    return std::nullopt;
}

}  // namespace

void checkInput(HostResult result, const fs::path& input) {
    if (result == HostResult::CannotOpen) {
        if (const auto why = whyItCannotBeOpened(input))
            throw Failure::because(input, result, *why);
    }
    if (result == HostResult::NotDwf) {
        if (const auto why = whyItCannotBeReadTwice(input)) throw Failure{input, result, *why};
        if (isPackage(input)) throw Failure{input, result, whyAPackageFails(input)};
    }
    check(result, input);
}

std::string whyAWriteFailed(int error) {
    const auto limit = fileSizeLimit();
    return error == EFBIG && limit ? outgrowsTheLimit(*limit) : systemWords(error);
}

void checkSaved(HostResult result, const fs::path& output, int descriptor) {
    if (result == HostResult::WriteFailed) {
        if (const auto why = whyTheSaveFailed(descriptor)) {
            throw Failure::because(output, result, *why);
        }
    }
    check(result, output);
}

Failure Failure::because(std::filesystem::path file, HostResult result, std::string_view cause) {
    return {std::move(file), result, std::string(meaningOf(result)) + ": " + std::string(cause)};
}

std::string systemWords(int error) {
    return std::generic_category().message(error);
}

std::string Failure::message() const {
    return oneField(file.native() + ": " + (reason.empty() ? meaningOf(result) : reason) +
                    " (code " + std::to_string(static_cast<int>(result)) + ")");
}

}  // namespace dwfhost
