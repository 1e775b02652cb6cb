#include "dwfhost/output_place.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <climits>
#include <deque>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "dwfhost/failure.h"
#include "platform/files.h"

namespace dwfhost {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kPlanted =
    "is refused, since it is another user's, in a folder that others may write in and whose sticky "
    "bit keeps it theirs, where they could have put it for this user to write into";

constexpr std::string_view kSecondName =
    "is refused, since it has more than one name, in a folder that others may write in, where "
    "another user could have given it this one for this user to write into";

constexpr std::string_view kTheInput =
    "is refused, since it is the very file that the drawing is read from";

constexpr std::string_view kNoDescriptor =
    "is refused, since it is a link under /proc to no descriptor of this process's";

constexpr std::string_view kChanged = "it changed while it was opened";

constexpr std::string_view kEndsInASlash = "its name ends in a slash, as only a folder's may";

constexpr std::string_view kAFolder = "it is a folder";

/// As many as the system follows in one name.
constexpr int kLinkHops = 40;

/// What a new file may be given: reading and writing for all, less the mask.
constexpr mode_t kNewFile = S_IRUSR | S_IWUSR | S_IRGRP | S_IWGRP | S_IROTH | S_IWOTH;

/// A file that is replaced passes on its permissions, but not the right to run it as its owner or
/// group, which the copy, now this user's, must not gain.
constexpr mode_t kPassedOn = S_IRWXU | S_IRWXG | S_IRWXO | S_ISVTX;

constexpr std::string_view kStandardStreams[] = {"standard input", "standard output",
                                                 "standard error"};

mode_t newFileMode() {
    const mode_t mask = umask(0);
    umask(mask);
    return kNewFile & ~mask;
}

/// The parts of a name in order, without empty ones or `.`, but with a last part that makes it a
/// folder's name kept: empty after a slash at the end, or `.` or `..`.
std::deque<std::string> partsOf(std::string_view name) {
    std::deque<std::string> parts;
    std::string_view last;
    while (!name.empty()) {
        const std::size_t slash = name.find('/');
        last = name.substr(0, slash);
        if (!last.empty() && last != ".") parts.emplace_back(last);
        name = slash == std::string_view::npos ? std::string_view() : name.substr(slash + 1);
        if (slash != std::string_view::npos && name.empty()) last = {};
    }
    if (last.empty() || last == ".") parts.emplace_back(last);
    return parts;
}

bool isDevice(const struct stat& status) {
    return !S_ISREG(status.st_mode) && !S_ISDIR(status.st_mode);
}

/// A folder that others may write in, and whose sticky bit keeps what each of them puts there
/// theirs.
bool isSharedAndSticky(const struct stat& folder) {
    return (folder.st_mode & S_ISVTX) != 0 && !platform::onlyItsOwnerWrites(folder);
}

/// What the system refuses to a program that makes a file in such a folder: another user, not the
/// folder's owner, could have put it there for this one to write into.
bool isAnotherUsers(const struct stat& folder, const struct stat& found) {
    return found.st_uid != geteuid() && found.st_uid != folder.st_uid;
}

/// Who besides this user and root could have put a name in `folder`.
enum class Namers {
    None,    ///< It is this user's or root's, and neither its group nor others may write in it.
    Others,  ///< Its group or others may write in it.
    Owner,   ///< It is another user's, who may rename whatever lies in it.
};

Namers namersOf(const Descriptor& folder) {
    struct stat status {};
    if (fstat(folder.get(), &status) != 0 || !platform::isOwnersOrRoots(status)) {
        return Namers::Owner;
    }
    return platform::onlyItsOwnerWrites(status) ? Namers::None : Namers::Others;
}

/// What a folder of a /proc is to this process.
enum class Own {
    None,         ///< Another process's: its links lead to whatever it has open.
    Folder,       ///< The root of that /proc, or this process's or this thread's own folder.
    Descriptors,  ///< This process's or this thread's descriptors.
};

/// The root of a /proc, and how far above it a folder of it may lie at the most.
constexpr ino_t kProcRoot = 1;
constexpr int kProcDepth = 8;

/// What `folder`, which lies in a /proc, is to this process, by the names of its own in that same
/// /proc. Another process's folders hold links that lead to whatever it has open, also for its path
/// alone, and where it may not be looked into, as when it has changed its user, they say that they
/// are root's.
Own ownerOf(const Descriptor& folder) {
    constexpr std::pair<const char*, Own> kOwn[] = {
        {".", Own::Folder},
        {"self", Own::Folder},
        {"thread-self", Own::Folder},
        {"self/fd", Own::Descriptors},
        {"thread-self/fd", Own::Descriptors},
    };
    struct stat held {};
    if (fstat(folder.get(), &held) != 0) return Own::None;
    Descriptor root(openat(folder.get(), ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
    for (int up = 0;; ++up) {
        struct stat status {};
        if (!root || fstat(root.get(), &status) != 0 || status.st_dev != held.st_dev ||
            up > kProcDepth) {
            return Own::None;
        }
        if (status.st_ino == kProcRoot) break;
        root = Descriptor(openat(root.get(), "..", O_PATH | O_DIRECTORY | O_CLOEXEC));
    }
    for (const auto& [name, own] : kOwn) {
        const Descriptor found(openat(root.get(), name, O_PATH | O_DIRECTORY | O_CLOEXEC));
        struct stat status {};
        if (found && fstat(found.get(), &status) == 0 && platform::sameFile(status, held)) {
            return own;
        }
    }
    return Own::None;
}

/// The sticky bit keeps a file from being renamed over by any but its owner, the folder's and root.
bool mayReplace(const struct stat& folder, const struct stat& found) {
    const uid_t user = geteuid();
    return (folder.st_mode & S_ISVTX) == 0 || user == 0 || found.st_uid == user ||
           folder.st_uid == user;
}

/// Whether `folder` is one where the system makes up what a name leads to, as under /proc, where a
/// link to a descriptor of this process leads to what that descriptor holds, also a pipe or a file
/// without a name.
bool isMadeUp(const Descriptor& folder) {
    struct statfs system {};
    return fstatfs(folder.get(), &system) == 0 && system.f_type == PROC_SUPER_MAGIC;
}

/// Which of the standard streams are closed; asked before anything is opened, which would take the
/// first that is.
std::array<bool, std::size(kStandardStreams)> closedStandardStreams() {
    std::array<bool, std::size(kStandardStreams)> closed{};
    for (std::size_t stream = 0; stream < closed.size(); ++stream) {
        closed[stream] = fcntl(static_cast<int>(stream), F_GETFD) < 0;
    }
    return closed;
}

/// The number that `leaf` is, where it is one.
std::optional<std::size_t> numberOf(std::string_view leaf) {
    std::size_t number = 0;
    const auto [end, error] = std::from_chars(leaf.data(), leaf.data() + leaf.size(), number);
    if (error != std::errc() || end != leaf.data() + leaf.size()) return std::nullopt;
    return number;
}

/// The walk along a name, part by part, from a folder held open.
class Walk {
public:
    Walk(const fs::path& name, const fs::path& input, bool pipesRefused)
        : name_(name),
          parts_(partsOf(name.native())),
          input_(identityOf(input)),
          pipesRefused_(pipesRefused) {
        if (name.empty()) refuse(systemWords(ENOENT));
        if (name.native().size() >= PATH_MAX) refuse(systemWords(ENAMETOOLONG));
        if (name.native().starts_with('/')) {
            restartAtTheRoot();
        } else {
            enter(Descriptor(open(".", O_PATH | O_DIRECTORY | O_CLOEXEC)));
        }
    }

    OutputPlace find() {
        for (;;) {
            std::string part = std::move(parts_.front());
            parts_.pop_front();
            if (!parts_.empty()) {
                passFolder(part);
            } else if (auto place = settle(part)) {
                return std::move(*place);
            }
        }
    }

private:
    /// What `stat` says of the input, following links as the module's open does; nothing where it
    /// cannot be looked at, and the module then says why it cannot be read.
    static std::optional<struct stat> identityOf(const fs::path& input) {
        struct stat status {};
        if (input.empty() || stat(input.c_str(), &status) != 0) return std::nullopt;
        return status;
    }

    [[noreturn]] void refuse(std::string_view cause) const {
        throw Failure::because(name_, HostResult::CannotOpen, cause);
    }

    [[noreturn]] void refuseAs(std::string_view reason) const {
        throw Failure{name_, HostResult::CannotOpen, std::string(reason)};
    }

    /// The folder reached, for words.
    std::string reached() const {
        if (reached_.empty()) return "the working folder";
        return "the folder " +
               (reached_ == "/" ? reached_ : reached_.substr(0, reached_.size() - 1));
    }

    void enter(Descriptor folder) {
        if (!folder) refuse(systemWords(errno));
        at_ = std::move(folder);
    }

    void restartAtTheRoot() {
        enter(Descriptor(open("/", O_PATH | O_DIRECTORY | O_CLOEXEC)));
        absolute_ = true;
        above_ = 0;
        trail_.clear();
        reached_.assign(1, '/');  // Not "/": GCC 12 warns of an overlap that cannot be.
    }

    /// What stands under `part` in the folder reached, itself where it is a link.
    Descriptor look(const std::string& part, struct stat& status) const {
        Descriptor standing(openat(at_.get(), part.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        if (standing && fstat(standing.get(), &status) != 0) refuse(systemWords(errno));
        return standing;
    }

    [[noreturn]] void refuseLooking(const std::string& part, int error) const {
        if (error == ENOENT) refuse("the folder " + reached_ + part + " does not exist");
        if (error == EACCES) refuse("this user may not look in " + reached());
        refuse(systemWords(error));
    }

    void passFolder(const std::string& part) {
        // What marked the end of a link's text as a folder's is nothing before a further part.
        if (part.empty() || part == ".") return;
        if (part == "..") {
            // The parent of the folder reached, wherever its name now leads.
            enter(Descriptor(openat(at_.get(), "..", O_PATH | O_DIRECTORY | O_CLOEXEC)));
            if (!trail_.empty()) {
                trail_.pop_back();
            } else if (!absolute_) {
                ++above_;
            }
            reached_ += "../";
            return;
        }
        // Where the name ends in a slash after this part, what is no folder there, or nothing,
        // has the words for such a name.
        const bool lastBeforeASlash = parts_.size() == 1 && parts_.front().empty();
        struct stat status {};
        Descriptor standing = look(part, status);
        if (!standing) {
            if (errno == ENOENT && lastBeforeASlash) refuse(kEndsInASlash);
            refuseLooking(part, errno);
        }
        if (S_ISLNK(status.st_mode)) return follow(standing, status, part);
        if (!S_ISDIR(status.st_mode)) {
            refuse(lastBeforeASlash ? std::string(kEndsInASlash)
                                    : reached_ + part + " is not a folder");
        }
        at_ = std::move(standing);
        trail_.push_back(part);
        reached_ += part + '/';
    }

    /// Puts the parts of the link's text before those still to take. The text is read from the
    /// very link whose owner was looked at, whatever has come under its name since.
    void follow(const Descriptor& link, const struct stat& status, const std::string& part) {
        refuseAnotherUsersLink(status, part);
        if (isMadeUp(at_) && ownerOf(at_) == Own::None) refuseLink(part, "of another process's");
        if (++links_ > kLinkHops) refuse(systemWords(ELOOP));
        std::array<char, PATH_MAX> text{};
        const ssize_t length = readlinkat(link.get(), "", text.data(), text.size());
        if (length <= 0 || length == std::ssize(text)) refuse(systemWords(errno));
        const std::string_view target(text.data(), static_cast<std::size_t>(length));
        std::deque<std::string> parts = partsOf(target);
        parts.insert(parts.end(), parts_.begin(), parts_.end());
        parts_ = std::move(parts);
        if (target.starts_with('/')) restartAtTheRoot();
    }

    /// Refuses the link `part` in the folder reached, `whose` it is; names it where it is not the
    /// whole name given.
    [[noreturn]] void refuseLink(const std::string& part, std::string_view whose) const {
        const std::string link = parts_.empty() && links_ == 0 ? "it" : reached_ + part;
        refuseAs("is refused, since " + link + " is a link " + std::string(whose) +
                 ", which could lead anywhere");
    }

    /// A link that another user made could lead anywhere that they choose, and so could one of
    /// this user's or root's that they put under its name: in a folder of theirs, where they may
    /// rename what lies there, or give it a second name, as the system lets them do with any link
    /// where it does not protect hard links, also after its first name is gone; elsewhere, by a
    /// second name. A second name in a folder where only this user or root can make one, as a copy
    /// made with hard links has, is theirs.
    void refuseAnotherUsersLink(const struct stat& link, const std::string& part) const {
        if (!platform::isOwnersOrRoots(link)) refuseLink(part, "that another user made");
        const Namers namers = namersOf(at_);
        if (namers == Namers::Owner) {
            refuseLink(part, "in a folder of another user's, who could have put it there");
        }
        if (link.st_nlink > 1 && namers == Namers::Others) {
            refuseLink(part, "with a second name that another user could have given it");
        }
    }

    /// Writing into what the drawing is read from would lose it.
    void refuseTheInput(const struct stat& output) const {
        if (input_ && platform::sameFile(*input_, output)) refuseAs(kTheInput);
    }

    /// A removed folder takes nothing new, and a draft made there says only that it is missing.
    void refuseARemovedFolder() const {
        struct stat folder {};
        if (fstat(at_.get(), &folder) != 0) refuse(systemWords(errno));
        if (folder.st_nlink == 0) refuse(reached() + " has been removed");
    }

    /// Takes the last part; nothing where it is a link, whose text is then still to take.
    std::optional<OutputPlace> settle(const std::string& leaf) {
        // Nothing after a slash stands for the folder before it, which was entered as one.
        if (leaf.empty() || leaf == "." || leaf == "..") refuse(kAFolder);
        struct stat found {};
        if (isMadeUp(at_)) {
            if (look(leaf, found) && S_ISLNK(found.st_mode)) {
                refuseAnotherUsersLink(found, leaf);
                const Own own = ownerOf(at_);
                if (own == Own::None) refuseLink(leaf, "of another process's");
                if (own != Own::Descriptors) refuseAs(kNoDescriptor);
            }
            return openMadeUp(leaf);
        }
        Descriptor standing = look(leaf, found);
        if (!standing) {
            if (errno != ENOENT) refuseLooking(leaf, errno);
            refuseARemovedFolder();
            mayWriteInTheFolder("");
            return place(leaf, OutputPlace::Kind::New, newFileMode());
        }
        if (S_ISLNK(found.st_mode)) {
            follow(standing, found, leaf);
            return std::nullopt;
        }
        if (S_ISDIR(found.st_mode)) refuse(kAFolder);
        refuseTheInput(found);
        struct stat folder {};
        if (fstat(at_.get(), &folder) != 0) refuse(systemWords(errno));
        if (isSharedAndSticky(folder)) {
            if (isAnotherUsers(folder, found)) refuseAs(kPlanted);
            if (found.st_nlink > 1) refuseAs(kSecondName);
        }
        if (isDevice(found)) return openDevice(leaf, found);
        if (faccessat(at_.get(), leaf.c_str(), W_OK, AT_SYMLINK_NOFOLLOW) != 0) {
            refuse(errno == EACCES ? "this user may not write it" : systemWords(errno));
        }
        mayWriteInTheFolder("it is replaced whole, and ");
        if (!mayReplace(folder, found)) {
            refuse(
                "it is replaced whole, and in a folder with the sticky bit only its owner, the "
                "folder's or root may replace it");
        }
        OutputPlace replacing = place(leaf, OutputPlace::Kind::File, found.st_mode & kPassedOn);
        replacing.replaced = std::move(standing);
        return replacing;
    }

    /// Where this user may not make a file in the folder reached, says so after `before`.
    void mayWriteInTheFolder(const std::string& before) const {
        if (faccessat(at_.get(), ".", W_OK, 0) == 0) return;
        if (errno != EACCES) refuse(before + systemWords(errno));
        refuse(before + "this user may not write in " + reached());
    }

    OutputPlace place(const std::string& leaf, OutputPlace::Kind kind, mode_t mode) {
        OutputPlace found;
        found.folder = std::move(at_);
        found.folderName = folderName();
        found.leaf = leaf;
        found.kind = kind;
        found.mode = mode;
        return found;
    }

    /// Opens a device, neither making nor emptying a file, so that a plain file or a folder found
    /// there instead, as when its name was changed since it was looked at, is left as it was.
    ///
    /// Where pipes are refused, one without a reader is refused at once rather than waited on.
    OutputPlace openDevice(const std::string& leaf, const struct stat& looked) {
        const int waitless = pipesRefused_ && S_ISFIFO(looked.st_mode) ? O_NONBLOCK : 0;
        Descriptor device(openat(at_.get(), leaf.c_str(),
                                 O_WRONLY | O_NOCTTY | O_CLOEXEC | O_NOFOLLOW | waitless));
        if (!device && errno == ENXIO && waitless != 0) refuseAs(cannotGoBack(true));
        // A link has come under the name since.
        if (!device) refuse(errno == ELOOP ? kChanged : systemWords(errno));
        if (waitless != 0 && fcntl(device.get(), F_SETFL, O_WRONLY) != 0) {
            refuse(systemWords(errno));
        }
        struct stat status {};
        if (fstat(device.get(), &status) != 0 || !isDevice(status)) refuse(kChanged);
        OutputPlace found = place(leaf, OutputPlace::Kind::Device, 0);
        found.device = std::move(device);
        return found;
    }

    /// Opens what the system makes up, as a program that opens it by its name would: whatever it
    /// leads to is this process's own, and is written directly, a plain file from its start, which
    /// is emptied only as it is written.
    OutputPlace openMadeUp(const std::string& leaf) {
        const auto number = numberOf(leaf);
        if (!trail_.empty() && trail_.back() == "fd" && number && *number < closed_.size() &&
            closed_[*number]) {
            refuse(std::string(kStandardStreams[*number]) + " is closed");
        }
        Descriptor device(openat(at_.get(), leaf.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC));
        if (!device) refuse(systemWords(errno));
        struct stat status {};
        if (fstat(device.get(), &status) != 0) refuse(systemWords(errno));
        if (S_ISDIR(status.st_mode)) refuse(kAFolder);
        refuseTheInput(status);
        OutputPlace found = place(leaf, OutputPlace::Kind::Device, 0);
        found.device = std::move(device);
        found.emptiedAsWritten = S_ISREG(status.st_mode);
        return found;
    }

    /// The folders passed, from the root; empty where the working folder has no name from there.
    std::string folderName() const {
        std::string name = "/";
        if (!absolute_) {
            std::array<char, PATH_MAX> working{};
            if (!getcwd(working.data(), working.size()) || working[0] != '/') return {};
            name = working.data();
            for (int up = 0; up < above_ && name != "/"; ++up) {
                name.erase(std::max<std::size_t>(name.rfind('/'), 1));
            }
            if (!name.ends_with('/')) name += '/';
        }
        for (const std::string& folder : trail_) name += folder + '/';
        return name;
    }

    /// Asked first: the name may stand for one of them.
    const std::array<bool, std::size(kStandardStreams)> closed_ = closedStandardStreams();
    const fs::path& name_;
    std::deque<std::string> parts_;
    const std::optional<struct stat> input_;
    const bool pipesRefused_;
    Descriptor at_;
    /// The folders passed since the root or the working folder, as `..` leaves them.
    std::vector<std::string> trail_;
    bool absolute_ = false;
    int above_ = 0;  ///< How far above the working folder `..` has led.
    std::string reached_;
    int links_ = 0;
};

}  // namespace

OutputPlace findOutputPlace(const fs::path& name, const fs::path& input, bool pipesRefused) {
    return Walk(name, input, pipesRefused).find();
}

std::string cannotGoBack(bool pipe) {
    return "is refused, since a save goes back to what it wrote, which " +
           std::string(pipe ? "a pipe" : "this device") +
           " cannot, and without /proc it cannot be written in memory first";
}

}  // namespace dwfhost
