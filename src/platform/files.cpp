#include "platform/files.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <string>
#include <utility>

#include "platform/descriptor.h"
#include "platform/unicode.h"

namespace platform {
namespace {

/// The system would take the text before a NUL for the whole name.
bool isName(std::u16string_view name) {
    return name.find(u'\0') == std::u16string_view::npos;
}

/// Null when the stream cannot be made, and then the descriptor is closed.
File adopt(int descriptor) {
    File file(fdopen(descriptor, "w+b"));
    if (!file) close(descriptor);
    return file;
}

constexpr mode_t kOwnerOnly = S_IRUSR | S_IWUSR;

bool keepsWhatItsUsersMake(const std::string& directory) {
    struct stat status {};
    return lstat(directory.c_str(), &status) == 0 && platform::keepsWhatItsUsersMake(status);
}

}  // namespace

bool onlyItsOwnerWrites(const struct stat& status) {
    return (status.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

bool isOwnersOrRoots(const struct stat& status) {
    return status.st_uid == geteuid() || status.st_uid == 0;
}

bool keepsWhatItsUsersMake(const struct stat& directory) {
    if (!S_ISDIR(directory.st_mode) || !isOwnersOrRoots(directory)) return false;
    return onlyItsOwnerWrites(directory) || (directory.st_mode & S_ISVTX) != 0;
}

std::optional<std::string> keptDirectory(const std::string& directory) {
    std::array<char, PATH_MAX> resolved{};
    if (!realpath(directory.c_str(), resolved.data())) return std::nullopt;
    const std::string path(resolved.data());
    for (std::size_t end = path.size(); end > 0; end = path.rfind('/', end - 1)) {
        if (!keepsWhatItsUsersMake(path.substr(0, end))) return std::nullopt;
    }
    if (!keepsWhatItsUsersMake("/")) return std::nullopt;
    return path.ends_with('/') ? path : path + '/';
}

namespace {

/// Whether what this process made is its user's alone: a file system whose modes come from how it
/// is mounted gives what it makes the owner and mode of the mount, whatever was asked.
bool isThisUsersAlone(const struct stat& status) {
    constexpr mode_t kGroupOrOthers = S_IRWXG | S_IRWXO;
    return status.st_uid == geteuid() && (status.st_mode & kGroupOrOthers) == 0;
}

bool isThisUsersAlone(int descriptor) {
    struct stat status {};
    return fstat(descriptor, &status) == 0 && isThisUsersAlone(status);
}

/// A file system that keeps a removed open file under a hidden name may learn that it was closed a
/// moment after `close` returns, as FUSE tells its server in the background and NFS removes the
/// hidden name in the background, and keeps it in the folder until then. A server that answers in
/// order has removed it by the time that it answers `rmdir`; these tries are for one that does not.
constexpr int kFolderRemovalTries = 50;
constexpr timespec kBetweenFolderRemovalTries{0, 2'000'000};

/// Removes an empty folder, waiting a little where it still holds a file that is going. Allocates
/// nothing, so a destructor may call it.
void removeFolder(const char* folder) noexcept {
    for (int tried = 1; rmdir(folder) != 0 && tried < kFolderRemovalTries; ++tried) {
        if (errno != ENOTEMPTY && errno != EEXIST && errno != EBUSY) return;
        nanosleep(&kBetweenFolderRemovalTries, nullptr);
    }
}

/// A folder that this process made for itself and a file in it under the folder's own name.
struct OwnFolder {
    std::string folder;
    std::string file;
    int descriptor = -1;
};

/// Closes the file and removes it and the folder, each where it was made. Closed first, or a file
/// system that keeps a removed open file would keep it in the folder.
void removeOwnFolder(OwnFolder& made) noexcept {
    if (made.descriptor >= 0) {
        close(std::exchange(made.descriptor, -1));
        unlink(made.file.c_str());
    }
    removeFolder(made.folder.c_str());
}

enum class Making { Made, Failed, MadePublic };

/// Makes a folder in `kept`, a directory without links, from the template `folder` for `mkdtemp`,
/// and in it a file open on `made.descriptor`. Unless they are `Made`, both are gone again;
/// `MadePublic` where the file system gave them an owner or a mode other than this user's alone.
Making makeOwnFolder(const std::string& kept, std::string_view folder, OwnFolder& made) {
    // Allocated before the folder exists, and filled in once it has its name.
    made.folder = kept + std::string(folder);
    made.file = made.folder + '/' + std::string(folder);
    if (!mkdtemp(made.folder.data())) return Making::Failed;
    std::copy(made.folder.begin(), made.folder.end(), made.file.begin());
    std::copy(made.folder.end() - std::ssize(folder), made.folder.end(),
              made.file.end() - std::ssize(folder));

    struct stat status {};
    if (lstat(made.folder.c_str(), &status) != 0 || !isThisUsersAlone(status)) {
        removeOwnFolder(made);
        return Making::MadePublic;
    }
    made.descriptor =
        open(made.file.c_str(), O_CREAT | O_EXCL | O_NOFOLLOW | O_RDWR | O_CLOEXEC, kOwnerOnly);
    if (made.descriptor >= 0 && isThisUsersAlone(made.descriptor)) return Making::Made;

    const Making failed = made.descriptor >= 0 ? Making::MadePublic : Making::Failed;
    removeOwnFolder(made);
    return failed;
}

}  // namespace

// A file without a name needs no check of its mode: it is opened again only through the descriptors
// of this process, which only its user and root may follow.
std::optional<TemporaryFile> TemporaryFile::nameless(const std::string& directory) {
    const int unnamed =
        open(directory.c_str(), O_TMPFILE | O_EXCL | O_RDWR | O_CLOEXEC, kOwnerOnly);
    if (unnamed < 0) return std::nullopt;
    File file = adopt(unnamed);
    const auto reached = file ? nameOfDescriptor(unnamed) : std::nullopt;
    if (!reached) return std::nullopt;
    return TemporaryFile(toUtf16(*reached), std::move(file), {});
}

void TemporaryFile::dropNameWhereReachable() {
    const auto reached = nameOfDescriptor(fileno(file.get()));
    if (!reached) return;
    name = toUtf16(*reached);
    unlink(std::exchange(removed_, {}).c_str());
    // Where the file system keeps the removed file under a hidden name while it is open, the
    // folder can go only once the file is closed.
    if (rmdir(removedDirectory_.c_str()) == 0) removedDirectory_.clear();
}

std::optional<TemporaryFile> TemporaryFile::underTemplate(std::string path) {
    const int descriptor = mkostemp(path.data(), O_CLOEXEC);
    if (descriptor < 0) return std::nullopt;
    TemporaryFile made(u"", adopt(descriptor), std::move(path));  // Removes the file on failure.
    if (!made.file || !isThisUsersAlone(descriptor)) return std::nullopt;
    return made;
}

std::optional<TemporaryFile> TemporaryFile::inADirectoryOfItsOwn(const std::string& directory,
                                                                 std::string_view folder) {
    // Elsewhere another user could put a folder of their own in its place, and so choose what the
    // name opens.
    const std::optional<std::string> kept = keptDirectory(directory);
    if (!kept) return std::nullopt;
    OwnFolder own;
    if (makeOwnFolder(*kept, folder, own) != Making::Made) return std::nullopt;
    // Removes both on failure.
    TemporaryFile made(u"", adopt(own.descriptor), std::move(own.file), std::move(own.folder));
    if (!made.file) return std::nullopt;
    made.name = toUtf16(made.removed_);
    return made;
}

File openFile(std::u16string_view name, std::string_view mode) {
    if (!isName(name)) return nullptr;
    const std::string closedOnExec = std::string(mode) + 'e';
    return File(std::fopen(toUtf8(name).c_str(), closedOnExec.c_str()));
}

File duplicate(std::FILE& file, std::string_view mode) {
    const std::string asked(mode);  // Allocated before there is a descriptor to lose.
    const int descriptor = fcntl(fileno(&file), F_DUPFD_CLOEXEC, 0);
    if (descriptor < 0) return nullptr;
    File copy(fdopen(descriptor, asked.c_str()));
    if (!copy) close(descriptor);
    return copy;
}

std::optional<std::uint64_t> fileSize(std::FILE& file) {
    struct stat status {};
    if (fstat(fileno(&file), &status) != 0) return std::nullopt;
    return static_cast<std::uint64_t>(status.st_size);
}

TemporaryFile::TemporaryFile(std::u16string reached, File handle, std::string removed,
                             std::string removedDirectory) noexcept
    : name(std::move(reached)),
      file(std::move(handle)),
      removed_(std::move(removed)),
      removedDirectory_(std::move(removedDirectory)) {}

TemporaryFile::TemporaryFile(TemporaryFile&& other) noexcept
    : name(std::move(other.name)),
      file(std::move(other.file)),
      removed_(std::exchange(other.removed_, {})),
      removedDirectory_(std::exchange(other.removedDirectory_, {})) {}

TemporaryFile& TemporaryFile::operator=(TemporaryFile&& other) noexcept {
    if (this != &other) {
        TemporaryFile ended(std::move(*this));
        name = std::move(other.name);
        file = std::move(other.file);
        removed_ = std::exchange(other.removed_, {});
        removedDirectory_ = std::exchange(other.removedDirectory_, {});
    }
    return *this;
}

TemporaryFile::~TemporaryFile() {
    // Closed first, or a file system that keeps a removed open file would keep it in the folder.
    file.reset();
    if (!removed_.empty()) unlink(removed_.c_str());
    if (!removedDirectory_.empty()) removeFolder(removedDirectory_.c_str());
}

std::optional<TemporaryFile> createTemporaryFile(std::u16string_view prefix, TemporaryLife life) {
    if (!isName(prefix) || prefix.find(u'/') != std::u16string_view::npos) return std::nullopt;

    // Allocated before the file exists.
    const std::string directory = toUtf8(temporaryDirectory());
    const std::string named = toUtf8(prefix) + "XXXXXX";

    if (life == TemporaryLife::UntilRemoved) {
        const std::optional<std::string> kept = keptDirectory(directory);
        if (!kept) return std::nullopt;
        auto made = TemporaryFile::underTemplate(*kept + named);
        if (made) {
            made->name = toUtf16(made->removed_);
            made->removed_.clear();
        }
        return made;
    }
    if (auto made = TemporaryFile::nameless(directory)) return made;
    auto made = TemporaryFile::inADirectoryOfItsOwn(directory, named);
    if (made) made->dropNameWhereReachable();
    return made;
}

std::u16string temporaryDirectory() {
    const char* named = secure_getenv("TMPDIR");
    if (!named || !*named) return u"/tmp/";
    std::u16string directory = toUtf16(named);
    if (toUtf8(directory) != named) return u"/tmp/";
    return directory.ends_with(u'/') ? directory : directory + u'/';
}

std::optional<TemporaryDirectoryFault> temporaryDirectoryFault() {
    if (createTemporaryFile(u"DWF")) return std::nullopt;
    const std::string directory = toUtf8(temporaryDirectory());
    // The name ends in a slash, so what is no directory gives ENOTDIR.
    struct stat status {};
    if (stat(directory.c_str(), &status) != 0) {
        if (errno == ENOTDIR &&
            stat(directory.substr(0, directory.size() - 1).c_str(), &status) == 0) {
            return TemporaryDirectoryFault::NotADirectory;
        }
        if (errno == ENOENT || errno == ENOTDIR) return TemporaryDirectoryFault::Missing;
        if (errno == ELOOP) return TemporaryDirectoryFault::Loop;
        return errno == EACCES ? std::optional(TemporaryDirectoryFault::NotSearchable)
                               : std::nullopt;
    }
    if (access(directory.c_str(), X_OK) != 0) return TemporaryDirectoryFault::NotSearchable;
    if (access(directory.c_str(), W_OK) != 0) return TemporaryDirectoryFault::NotWritable;
    const std::optional<std::string> kept = keptDirectory(directory);
    if (!kept) return TemporaryDirectoryFault::Refused;
    OwnFolder probe;
    const Making making = makeOwnFolder(*kept, "DWFXXXXXX", probe);
    if (making == Making::MadePublic) return TemporaryDirectoryFault::KeepsNoPermissions;
    if (making == Making::Made) removeOwnFolder(probe);
    return std::nullopt;
}

namespace {

bool isProc(int folder) {
    struct statfs system {};
    return folder >= 0 && fstatfs(folder, &system) == 0 && system.f_type == PROC_SUPER_MAGIC;
}

/// The folder `name` of the system's /proc, held; none where /proc itself, not followed where it is
/// a link, or the folder reached is not the proc file system.
Descriptor openProcFolder(const char* name) {
    const Descriptor proc(open("/proc", O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!isProc(proc.get())) return {};
    Descriptor folder(openat(proc.get(), name, O_PATH | O_DIRECTORY | O_CLOEXEC));
    return isProc(folder.get()) ? std::move(folder) : Descriptor();
}

}  // namespace

std::optional<std::string> nameOfDescriptor(int descriptor) {
    const std::string entry = std::to_string(descriptor);
    const Descriptor descriptors = openProcFolder("self/fd");
    if (!descriptors) return std::nullopt;
    // Whatever answers to the name must be the very file.
    const Descriptor reopened(openat(descriptors.get(), entry.c_str(), O_PATH | O_CLOEXEC));
    struct stat opened {};
    struct stat found {};
    if (!reopened || fstat(descriptor, &opened) != 0 || fstat(reopened.get(), &found) != 0 ||
        !sameFile(opened, found)) {
        return std::nullopt;
    }
    return "/proc/self/fd/" + entry;
}

bool descriptorsHaveNames() {
    return static_cast<bool>(openProcFolder("self/fd"));
}

std::optional<std::string> nameOfThisProgram() {
    const Descriptor self = openProcFolder("self");
    if (!self) return std::nullopt;
    std::array<char, PATH_MAX> name{};
    const ssize_t length = readlinkat(self.get(), "exe", name.data(), name.size());
    if (length <= 0 || length == std::ssize(name)) return std::nullopt;
    return std::string(name.data(), static_cast<std::size_t>(length));
}

std::optional<std::string> privateFolder(const std::string& folder) {
    std::optional<std::string> kept = keptDirectory(folder);
    struct stat status {};
    if (!kept || stat(kept->c_str(), &status) != 0 || !onlyItsOwnerWrites(status)) {
        return std::nullopt;
    }
    return kept;
}

std::optional<std::string> privateFile(const std::string& file) {
    std::array<char, PATH_MAX> resolved{};
    if (!realpath(file.c_str(), resolved.data())) return std::nullopt;
    const std::string path(resolved.data());
    const std::size_t name = path.rfind('/') + 1;
    const std::optional<std::string> folder = privateFolder(path.substr(0, name));
    struct stat status {};
    if (!folder || lstat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode) ||
        !isOwnersOrRoots(status) || !onlyItsOwnerWrites(status)) {
        return std::nullopt;
    }
    return *folder + path.substr(name);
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
