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

std::optional<TemporaryFile> createTemporaryFile(std::u16string_view prefix, TemporaryLife life) {
    if (!isName(prefix) || prefix.find(u'/') != std::u16string_view::npos) return std::nullopt;

    // Both texts are allocated before the file exists.
    const std::string directory = toUtf8(temporaryDirectory());
    std::string path = directory + toUtf8(prefix) + "XXXXXX";

    constexpr mode_t kOwnerOnly = S_IRUSR | S_IWUSR;
    const bool unnamed = life == TemporaryLife::UntilClosed;
    int descriptor = -1;
    if (unnamed) {
        descriptor = open(directory.c_str(), O_TMPFILE | O_EXCL | O_RDWR | O_CLOEXEC, kOwnerOnly);
    }
    if (descriptor < 0) {
        descriptor = mkostemp(path.data(), O_CLOEXEC);
        if (descriptor < 0) return std::nullopt;
        if (unnamed) unlink(path.c_str());
    }
    File file(fdopen(descriptor, "w+b"));
    if (!file) {
        close(descriptor);
        if (!unnamed) unlink(path.c_str());
        return std::nullopt;
    }
    try {
        if (unnamed) path = nameOfDescriptor(descriptor);
        return TemporaryFile{toUtf16(path), std::move(file)};
    } catch (...) {
        if (!unnamed) unlink(path.c_str());
        throw;
    }
}

std::string nameOfDescriptor(int descriptor) {
    return "/proc/self/fd/" + std::to_string(descriptor);
}

std::size_t openFileLimit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) {
        return std::numeric_limits<std::size_t>::max();
    }
    return static_cast<std::size_t>(limit.rlim_cur);
}

bool removeFile(std::u16string_view name) noexcept {
    if (!isName(name)) return false;

    std::array<char, PATH_MAX> path{};
    for (std::size_t length = 0; !name.empty();) {
        std::string character;  // Short enough to stay off the heap.
        appendUtf8(character, takeCharacter(name));
        if (length + character.size() >= path.size()) return false;
        length += character.copy(&path[length], character.size());
    }
    return unlink(path.data()) == 0;
}

}  // namespace platform
