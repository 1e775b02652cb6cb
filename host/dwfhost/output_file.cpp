#include "dwfhost/output_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <optional>
#include <span>
#include <string_view>
#include <utility>

#include "dwfhost/failure.h"
#include "dwfhost/interruption.h"
#include "platform/random.h"

namespace dwfhost {
namespace {

namespace fs = std::filesystem;

constexpr mode_t kOwnerOnly = S_IRUSR | S_IWUSR;
constexpr int kAttempts = 100;

constexpr std::string_view kRefused =
    "is refused, since without /proc the module would write it by a name, and another user could "
    "rename what lies in its folder or on the way to it";

constexpr std::string_view kNoName =
    "is refused, since without /proc the module would write it by a name, and no name leads to its "
    "folder from the root, as where the working folder has been removed";

constexpr std::string_view kRefusedItself =
    "is refused, since without /proc the module would write it by a name, and another user could "
    "rename it";

constexpr std::string_view kUnknown =
    "cannot be written, since what it must be given (its owner, ACL and attributes, or what its "
    "folder gives a new file) cannot be read";

constexpr std::string_view kDraftTaken = "another file has taken the name of its draft";

constexpr std::size_t kCopied = 64 * 1024;  ///< Bytes that each read of a draft in memory takes.

/// Why a save cannot be written into what `device` has open, which it would have to be written
/// into directly, where the saving of a drawing must go back to what it wrote to finish it: a pipe
/// cannot, nor a device that stays where it is, as the null device stays at its start. Nothing
/// where it can; its position is as it was.
std::optional<std::string> whyItCannotGoBack(int device) {
    const off_t position = lseek(device, 0, SEEK_CUR);
    if (position >= 0) {
        const bool back = lseek(device, 1, SEEK_SET) == 1;
        lseek(device, position, SEEK_SET);
        if (back) return std::nullopt;
    }
    struct stat status {};
    return cannotGoBack(fstat(device, &status) == 0 &&
                        (S_ISFIFO(status.st_mode) || S_ISSOCK(status.st_mode)));
}

/// Writes the whole of `bytes`, through writes that may each take a part of them; the error of the
/// write that failed, or 0.
int writeWhole(int descriptor, std::span<const char> bytes) {
    while (!bytes.empty()) {
        const ssize_t written = write(descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno != EINTR) return errno;
        if (written > 0) bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    return 0;
}

/// Why the finished draft cannot take the output's place; the output is then as it was.
[[noreturn]] void cannotMove(const fs::path& name, std::string_view cause) {
    throw Failure::because(name, HostResult::WriteFailed,
                           "its new copy cannot take its place: " + std::string(cause));
}

platform::RandomGenerator nameGenerator() {
    return platform::RandomGenerator(
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
        static_cast<std::uint64_t>(getpid()) << 32);
}

/// A hidden name, likely free.
std::string hiddenName(platform::RandomGenerator& random) {
    char suffix[17];
    std::snprintf(suffix, sizeof suffix, "%016llx", static_cast<unsigned long long>(random.bits()));
    return ".dwfhost-" + std::string(suffix);
}

/// The name under which code in this process opens `descriptor` for writing, through /proc.
std::optional<std::string> reachable(int descriptor) {
    auto name = platform::nameOfDescriptor(descriptor);
    if (!name || access(name->c_str(), W_OK) != 0) return std::nullopt;
    return name;
}

/// The place's folder name, where it leads to the very folder that is held through folders where
/// no other user can rename what lies in them, each looked at as it is passed, without links.
std::optional<std::string> keptFolder(const OutputPlace& place) {
    const std::string& name = place.folderName;
    if (!name.starts_with('/')) return std::nullopt;
    Descriptor folder(open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
    struct stat status {};
    for (std::size_t start = 1;; start = name.find('/', start) + 1) {
        if (!folder || fstat(folder.get(), &status) != 0 ||
            !platform::keepsWhatItsUsersMake(status)) {
            return std::nullopt;
        }
        if (start == name.size()) break;
        const std::string part = name.substr(start, name.find('/', start) - start);
        folder = Descriptor(
            openat(folder.get(), part.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    }
    struct stat held {};
    if (fstat(place.folder.get(), &held) != 0 || !platform::sameFile(status, held))
        return std::nullopt;
    return name;
}

}  // namespace

OutputFile::OutputFile(fs::path name, Writer writer, const fs::path& input)
    : given_(std::move(name)),
      place_(findOutputPlace(given_, input,
                             writer == Writer::ByName && !platform::descriptorsHaveNames())) {
    const bool byName = writer == Writer::ByName;
    std::optional<std::string> kept;
    if (byName && !platform::nameOfDescriptor(place_.folder.get())) {
        kept = keptFolder(place_);
        if (!kept) {
            throw Failure{given_, HostResult::CannotOpen,
                          std::string(place_.folderName.empty() ? kNoName : kRefused)};
        }
    }
    if (place_.kind == OutputPlace::Kind::Device) {
        file_ = std::move(place_.device);
        if (byName) draftInMemory();
    } else {
        makeDraft();
    }
    if (!byName) return;
    try {
        name_ = nameForTheWriter(kept);
    } catch (...) {
        removeDraft();
        throw;
    }
}

OutputFile::~OutputFile() {
    removeDraft();
}

platform::File OutputFile::stream() const {
    if (place_.emptiedAsWritten && ftruncate(file_.get(), 0) != 0) return nullptr;
    const int copy = fcntl(file_.get(), F_DUPFD_CLOEXEC, 0);
    if (copy < 0) return nullptr;
    platform::File stream(fdopen(copy, "wb"));
    if (!stream) close(copy);
    return stream;
}

void OutputFile::commit() {
    if (committed_) return;
    if (place_.kind == OutputPlace::Kind::Device) {
        if (device_) deliver();
        committed_ = true;
        return;
    }
    // A signal acts once the output is whole again, new or old, and the second name is gone.
    const interruption::Held held;
    if (!attributes_->giveTo(file_.get())) {
        cannotMove(given_, "what the file had cannot be given to it: " + systemWords(errno));
    }
    if (draftName_.empty()) {
        linkInPlace();
    } else {
        const int folder = place_.folder.get();
        if (!holds(draftName_)) cannotMove(given_, kDraftTaken);
        if (renameat(folder, draftName_.c_str(), folder, place_.leaf.c_str()) != 0) {
            cannotMove(given_, systemWords(errno));
        }
        draftName_.clear();
        interruption::forgetDraft();
    }
    committed_ = true;
}

/// What the draft is to be given is read first, so that nothing is made where it cannot be. The
/// draft is readable by its owner alone until then. One that cannot go without a name takes the
/// first hidden name that is free.
void OutputFile::makeDraft() {
    const int folder = place_.folder.get();
    attributes_ =
        place_.kind == OutputPlace::Kind::File
            ? FileAttributes::ofReplaced(folder, place_.leaf, place_.replaced.get(), place_.mode)
            : FileAttributes::ofNewFileIn(folder, place_.mode);
    if (!attributes_) throw Failure{given_, HostResult::CannotOpen, std::string(kUnknown)};
    Descriptor unnamed(openat(folder, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, kOwnerOnly));
    if (unnamed && reachable(unnamed.get())) {
        file_ = std::move(unnamed);
        return;
    }
    platform::RandomGenerator random = nameGenerator();
    // No signal comes between making the name and telling the handler to remove it.
    const interruption::Held held;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        std::string draft = hiddenName(random);
        Descriptor made(openat(folder, draft.c_str(),
                               O_CREAT | O_EXCL | O_NOFOLLOW | O_RDWR | O_CLOEXEC, kOwnerOnly));
        if (made) {
            file_ = std::move(made);
            draftName_ = std::move(draft);
            interruption::setDraft(folder, file_.get(), draftName_);
            return;
        }
        if (errno != EEXIST) break;
    }
    throw Failure::because(given_, HostResult::CannotOpen,
                           "its draft cannot be made in its folder: " + systemWords(errno));
}

/// Where /proc names a file without a name anywhere, the writer writes into one in memory, which
/// `commit` copies into the device; elsewhere it is handed the device's own name.
void OutputFile::draftInMemory() {
    Descriptor draft(memfd_create("dwfhost-draft", MFD_CLOEXEC));
    if (!draft) {
        throw Failure::because(given_, HostResult::CannotOpen,
                               "its draft cannot be made in memory: " + systemWords(errno));
    }
    if (reachable(draft.get())) device_ = std::exchange(file_, std::move(draft));
}

/// The finished draft, from its start, whole.
void OutputFile::deliver() const {
    if (place_.emptiedAsWritten && ftruncate(device_.get(), 0) != 0) {
        throw Failure::because(given_, HostResult::WriteFailed, systemWords(errno));
    }
    std::array<char, kCopied> buffer;
    for (off_t offset = 0;;) {
        const ssize_t read = pread(file_.get(), buffer.data(), buffer.size(), offset);
        if (read < 0 && errno == EINTR) continue;
        if (read < 0) {
            throw Failure::because(given_, HostResult::WriteFailed,
                                   "its draft cannot be read: " + systemWords(errno));
        }
        if (read == 0) return;
        offset += read;
        const int error =
            writeWhole(device_.get(), std::span(buffer.data(), static_cast<std::size_t>(read)));
        if (error != 0)
            throw Failure::because(given_, HostResult::WriteFailed, whyAWriteFailed(error));
    }
}

/// Without /proc, a name that only this user and root may rename, which holds the file written,
/// and for a device, only one that can go back to what was written.
std::string OutputFile::nameForTheWriter(const std::optional<std::string>& keptFolder) const {
    if (auto reached = reachable(file_.get())) return *reached;
    if (!keptFolder) throw Failure{given_, HostResult::CannotOpen, std::string(kRefused)};
    const std::string& leaf = draftName_.empty() ? place_.leaf : draftName_;
    if (!onlyThisUserOrRootRenames(leaf) || !holds(leaf)) {
        throw Failure{given_, HostResult::CannotOpen, std::string(kRefusedItself)};
    }
    if (place_.kind == OutputPlace::Kind::Device) {
        if (auto why = whyItCannotGoBack(file_.get())) {
            throw Failure{given_, HostResult::CannotOpen, std::move(*why)};
        }
    }
    return *keptFolder + leaf;
}

/// In a folder that others may write in, only the owner of what lies in it, besides the folder's,
/// which is this user or root, may rename it, and only where the sticky bit is set.
bool OutputFile::onlyThisUserOrRootRenames(const std::string& name) const {
    struct stat folder {};
    struct stat found {};
    if (fstat(place_.folder.get(), &folder) != 0 ||
        fstatat(place_.folder.get(), name.c_str(), &found, AT_SYMLINK_NOFOLLOW) != 0) {
        return false;
    }
    return platform::onlyItsOwnerWrites(folder) || platform::isOwnersOrRoots(found);
}

/// Only while its name holds it: another file under that name is someone else's.
void OutputFile::removeDraft() {
    if (draftName_.empty()) return;
    const interruption::Held held;
    if (holds(draftName_)) unlinkat(place_.folder.get(), draftName_.c_str(), 0);
    interruption::forgetDraft();
    draftName_.clear();
}

/// Whether `name` in the folder is, as it stands, the draft.
bool OutputFile::holds(const std::string& name) const {
    struct stat found {};
    struct stat draft {};
    return fstatat(place_.folder.get(), name.c_str(), &found, AT_SYMLINK_NOFOLLOW) == 0 &&
           fstat(file_.get(), &draft) == 0 && platform::sameFile(found, draft);
}

/// A link cannot replace a file, so an output that exists is replaced by a second name of the
/// draft, which has it for no longer than the move takes.
void OutputFile::linkInPlace() {
    const auto fail = [&] { cannotMove(given_, systemWords(errno)); };
    const std::optional<std::string> draft = platform::nameOfDescriptor(file_.get());
    if (!draft) fail();
    const int folder = place_.folder.get();
    const auto link = [&](const std::string& to) {
        return linkat(AT_FDCWD, draft->c_str(), folder, to.c_str(), AT_SYMLINK_FOLLOW) == 0;
    };
    if (link(place_.leaf)) return;
    if (errno != EEXIST) fail();

    platform::RandomGenerator random = nameGenerator();
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const std::string second = hiddenName(random);
        if (link(second)) {
            if (!holds(second)) cannotMove(given_, kDraftTaken);
            if (renameat(folder, second.c_str(), folder, place_.leaf.c_str()) == 0) return;
            const int error = errno;
            if (holds(second)) unlinkat(folder, second.c_str(), 0);
            cannotMove(given_, systemWords(error));
        }
        if (errno != EEXIST) fail();
    }
    fail();
}

}  // namespace dwfhost
