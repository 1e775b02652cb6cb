#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>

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

std::optional<TemporaryFile> createTemporaryFile(std::u16string_view prefix) {
    if (!isName(prefix) || prefix.find(u'/') != std::u16string_view::npos) return std::nullopt;

    // Both forms of the name are allocated before the file exists.
    constexpr std::u16string_view kUnique = u"XXXXXX";
    std::u16string name = temporaryDirectory().append(prefix).append(kUnique);
    std::string path = toUtf8(name);

    const int descriptor = mkostemp(path.data(), O_CLOEXEC);
    if (descriptor < 0) return std::nullopt;
    File file(fdopen(descriptor, "w+b"));
    if (!file) {
        close(descriptor);
        unlink(path.c_str());
        return std::nullopt;
    }
    std::copy_n(path.rbegin(), kUnique.size(), name.rbegin());
    return TemporaryFile{std::move(name), std::move(file)};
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
