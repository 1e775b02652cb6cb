#include "platform/files.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <climits>
#include <cstdlib>
#include <limits>
#include <string>
#include <utility>

#include "platform/unicode.h"

namespace platform {
namespace {

/// The system would take the text before a NUL for the whole name.
bool isName(std::u16string_view name) {
    return name.find(u'\0') == std::u16string_view::npos;
}

/// A directory whose name is not UTF-8 could not be found again by its wide name.
std::u16string temporaryDirectory() {
    const char* named = secure_getenv("TMPDIR");
    if (!named || !*named) return u"/tmp/";
    std::u16string directory = toUtf16(named);
    if (toUtf8(directory) != named) return u"/tmp/";
    return directory.ends_with(u'/') ? directory : directory + u'/';
}

/// Null when the stream cannot be made, and then the descriptor is closed.
File adopt(int descriptor) {
    File file(fdopen(descriptor, "w+b"));
    if (!file) close(descriptor);
    return file;
}

}  // namespace

File openFile(std::u16string_view name, std::string_view mode) {
    if (!isName(name)) return nullptr;
    const std::string closedOnExec = std::string(mode) + 'e';
    return File(std::fopen(toUtf8(name).c_str(), closedOnExec.c_str()));
}

std::optional<std::uint64_t> fileSize(std::FILE& file) {
    struct stat status {};
    if (fstat(fileno(&file), &status) != 0) return std::nullopt;
    return static_cast<std::uint64_t>(status.st_size);
}

TemporaryFile::TemporaryFile(std::u16string reached, File handle, std::string removed) noexcept
    : name(std::move(reached)), file(std::move(handle)), removed_(std::move(removed)) {}

TemporaryFile::TemporaryFile(TemporaryFile&& other) noexcept
    : name(std::move(other.name)),
      file(std::move(other.file)),
      removed_(std::exchange(other.removed_, {})) {}

TemporaryFile& TemporaryFile::operator=(TemporaryFile&& other) noexcept {
    if (this != &other) {
        TemporaryFile ended(std::move(*this));
        name = std::move(other.name);
        file = std::move(other.file);
        removed_ = std::exchange(other.removed_, {});
    }
    return *this;
}

TemporaryFile::~TemporaryFile() {
    if (!removed_.empty()) unlink(removed_.c_str());
}

std::optional<TemporaryFile> createTemporaryFile(std::u16string_view prefix, TemporaryLife life) {
    if (!isName(prefix) || prefix.find(u'/') != std::u16string_view::npos) return std::nullopt;

    // Both texts are allocated before the file exists.
    const std::string directory = toUtf8(temporaryDirectory());
    std::string path = directory + toUtf8(prefix) + "XXXXXX";

    constexpr mode_t kOwnerOnly = S_IRUSR | S_IWUSR;
    const bool withItsOwner = life == TemporaryLife::WithItsOwner;
    if (withItsOwner) {
        const int descriptor =
            open(directory.c_str(), O_TMPFILE | O_EXCL | O_RDWR | O_CLOEXEC, kOwnerOnly);
        File unnamed = descriptor < 0 ? nullptr : adopt(descriptor);
        const auto reached = unnamed ? nameOfDescriptor(descriptor) : std::nullopt;
        if (reached) return TemporaryFile(toUtf16(*reached), std::move(unnamed), {});
    }

    const int descriptor = mkostemp(path.data(), O_CLOEXEC);
    if (descriptor < 0) return std::nullopt;
    // From here on the name goes with this object, unless it is the caller's to remove.
    TemporaryFile made(u"", adopt(descriptor), std::move(path));
    if (!made.file) return std::nullopt;
    if (withItsOwner) {
        if (const auto reached = nameOfDescriptor(descriptor)) {
            made.name = toUtf16(*reached);
            unlink(made.removed_.c_str());
            made.removed_.clear();
            return made;
        }
    }
    made.name = toUtf16(made.removed_);
    if (!withItsOwner) made.removed_.clear();
    return made;
}

std::optional<std::string> nameOfDescriptor(int descriptor) {
    std::string name = "/proc/self/fd/" + std::to_string(descriptor);
    // Whatever answers to the name must be the very file.
    const int reopened = open(name.c_str(), O_PATH | O_CLOEXEC);
    if (reopened < 0) return std::nullopt;
    struct stat opened {};
    struct stat found {};
    const bool same = fstat(descriptor, &opened) == 0 && fstat(reopened, &found) == 0 &&
                      opened.st_dev == found.st_dev && opened.st_ino == found.st_ino;
    close(reopened);
    if (!same) return std::nullopt;
    return name;
}

std::size_t openFileLimit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) {
        return std::numeric_limits<std::size_t>::max();
    }
    return static_cast<std::size_t>(limit.rlim_cur);
}

bool toSystemName(std::u16string_view name, SystemName& path) noexcept {
    if (!isName(name)) return false;
    std::size_t length = 0;
    while (!name.empty()) {
        std::string character;  // Short enough to stay off the heap.
        appendUtf8(character, takeCharacter(name));
        if (length + character.size() >= path.size()) return false;
        length += character.copy(&path[length], character.size());
    }
    path[length] = '\0';
    return true;
}

bool removeFile(std::u16string_view name) noexcept {
    SystemName path;
    return toSystemName(name, path) && unlink(path.data()) == 0;
}

}  // namespace platform
