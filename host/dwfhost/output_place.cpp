#include "dwfhost/output_place.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>
#include <string_view>

#include "dwfhost/failure.h"

namespace dwfhost {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kAnotherUsersLink =
    "is refused, since it is a link that another user made, which could lead anywhere";

/// As many as the system follows in one name.
constexpr int kLinkHops = 40;

/// What a new file may be given: reading and writing for all, less the mask.
constexpr mode_t kNewFile = S_IRUSR | S_IWUSR | S_IRGRP | S_IWGRP | S_IROTH | S_IWOTH;

/// A file that is replaced passes on its permissions, but not the right to run it as its owner or
/// group, which the copy, now this user's, must not gain.
constexpr mode_t kPassedOn = S_IRWXU | S_IRWXG | S_IRWXO | S_ISVTX;

mode_t newFileMode() {
    const mode_t mask = umask(0);
    umask(mask);
    return kNewFile & ~mask;
}

/// A name split after its last slash: the folder, empty for the one that holds the link or the
/// working folder, and the name in it.
struct Split {
    std::string folder;
    std::string leaf;
};

Split split(const std::string& name) {
    const std::size_t slash = name.rfind('/');
    if (slash == std::string::npos) return {"", name};
    return {name.substr(0, slash + 1), name.substr(slash + 1)};
}

Descriptor openFolder(int from, const std::string& folder) {
    return Descriptor(
        openat(from, folder.empty() ? "." : folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
}

bool isDevice(const struct stat& status) {
    return !S_ISREG(status.st_mode) && !S_ISDIR(status.st_mode);
}

/// Where the link `link`, which lies in the place's folder, points, by its text. The text is read
/// from the very link whose owner was looked at, whatever has come under its name since.
OutputPlace followText(const OutputPlace& place, const Descriptor& link, const fs::path& name) {
    std::array<char, PATH_MAX> text{};
    const ssize_t length = readlinkat(link.get(), "", text.data(), text.size());
    if (length <= 0 || length == std::ssize(text)) throw Failure{name, HostResult::CannotOpen};
    const std::string target(text.data(), static_cast<std::size_t>(length));
    const auto [folder, leaf] = split(target);
    const bool absolute = folder.starts_with('/');
    OutputPlace next;
    next.folder = openFolder(absolute ? AT_FDCWD : place.folder.get(), folder);
    if (!next.folder) {
        throw Failure{name, HostResult::CannotOpen,
                      "is a link to " + target + ", in a folder that cannot be opened"};
    }
    next.folderName = absolute ? folder : place.folderName + '/' + folder;
    next.leaf = leaf;
    return next;
}

/// Whether what lies in the place's folder is what the system makes up as it is asked, as under
/// /proc, where a link to a descriptor of this process leads to what that descriptor holds, also a
/// pipe or a file without a name.
bool isMadeUp(const OutputPlace& place) {
    struct statfs system {};
    return fstatfs(place.folder.get(), &system) == 0 && system.f_type == PROC_SUPER_MAGIC;
}

/// A link that another user made could lead anywhere that they choose.
bool isOwnersOrRoots(const struct stat& link) {
    return link.st_uid == geteuid() || link.st_uid == 0;
}

/// Opens a device, neither making nor emptying a file, so that a plain file or a folder found there
/// instead, as when its name was changed since it was looked at, is left as it was.
void openDevice(OutputPlace& place, const fs::path& name) {
    place.device = Descriptor(openat(place.folder.get(), place.leaf.c_str(),
                                     O_WRONLY | O_NOCTTY | O_CLOEXEC | O_NOFOLLOW));
    struct stat status {};
    if (!place.device || fstat(place.device.get(), &status) != 0 || !isDevice(status)) {
        throw Failure{name, HostResult::CannotOpen};
    }
    place.kind = OutputPlace::Kind::Device;
}

/// Opens what the system makes up, as a program that opens it by its name would: whatever it leads
/// to is this process's own, and is written directly.
void openMadeUp(OutputPlace& place, const fs::path& name) {
    place.device = Descriptor(
        openat(place.folder.get(), place.leaf.c_str(), O_WRONLY | O_TRUNC | O_NOCTTY | O_CLOEXEC));
    struct stat status {};
    if (!place.device || fstat(place.device.get(), &status) != 0 || S_ISDIR(status.st_mode)) {
        throw Failure{name, HostResult::CannotOpen};
    }
    place.kind = OutputPlace::Kind::Device;
}

/// Takes what stands, no link, under the place's name, held by `standing`.
void settle(OutputPlace& place, Descriptor standing, const struct stat& found,
            const fs::path& name) {
    if (S_ISDIR(found.st_mode)) throw Failure{name, HostResult::CannotOpen};
    if (isDevice(found)) return openDevice(place, name);
    if (faccessat(place.folder.get(), place.leaf.c_str(), W_OK, AT_SYMLINK_NOFOLLOW) != 0) {
        throw Failure{name, HostResult::CannotOpen};
    }
    place.kind = OutputPlace::Kind::File;
    place.mode = found.st_mode & kPassedOn;
    place.replaced = std::move(standing);
}

}  // namespace

OutputPlace findOutputPlace(const fs::path& name) {
    const auto fail = [&] { throw Failure{name, HostResult::CannotOpen}; };
    const auto [folder, leaf] = split(name.string());
    OutputPlace place;
    place.folderName = folder.empty() ? "." : folder;
    place.folder = openFolder(AT_FDCWD, folder);
    place.leaf = leaf;
    for (int hop = 0;; ++hop) {
        if (!place.folder || place.leaf.empty() || place.leaf == "." || place.leaf == "..") fail();
        if (isMadeUp(place)) {
            openMadeUp(place, name);
            return place;
        }
        // What is looked at is what is followed: the name may change hands meanwhile.
        Descriptor standing(
            openat(place.folder.get(), place.leaf.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        if (!standing) {
            if (errno != ENOENT) fail();
            place.mode = newFileMode();
            return place;
        }
        struct stat found {};
        if (fstat(standing.get(), &found) != 0) fail();
        if (!S_ISLNK(found.st_mode)) {
            settle(place, std::move(standing), found, name);
            return place;
        }
        if (!isOwnersOrRoots(found)) {
            throw Failure{name, HostResult::CannotOpen, std::string(kAnotherUsersLink)};
        }
        if (hop == kLinkHops) fail();
        place = followText(place, standing, name);
    }
}

}  // namespace dwfhost
