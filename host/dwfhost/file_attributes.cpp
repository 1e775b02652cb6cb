#include "dwfhost/file_attributes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <string_view>

#include "dwfhost/descriptor.h"
#include "platform/files.h"

namespace dwfhost {
namespace {

constexpr const char* kAccessAcl = "system.posix_acl_access";
constexpr const char* kDefaultAcl = "system.posix_acl_default";
constexpr std::string_view kUserAttribute = "user.";

/// An attribute may grow between asking its size and reading it; it is asked again this often.
constexpr int kAttempts = 8;

/// The system's form of an ACL: a version, then entries of a tag, permissions and an id, each
/// little-endian.
constexpr std::uint32_t kAclVersion = 2;
constexpr std::size_t kAclHeader = 4;
constexpr std::size_t kAclEntry = 8;

enum class AclTag : std::uint16_t {
    UserObject = 0x01,
    User = 0x02,
    GroupObject = 0x04,
    Group = 0x08,
    Mask = 0x10,
    Other = 0x20,
};

/// What `open` with 0666 may give each class: reading and writing, never running.
constexpr unsigned kReadWrite = 06;
constexpr unsigned kOwnerShift = 6;
constexpr unsigned kGroupShift = 3;

enum class Found { Value, None, Unreadable };

/// No such attribute, or a file system without them, is none.
Found absent(int error) {
    return error == ENODATA || error == ENOTSUP ? Found::None : Found::Unreadable;
}

/// Reads the whole of what `query` gives, as the calls of extended attributes give it: its size
/// when asked with none.
template <typename Query>
Found readWhole(const Query& query, std::string& value) {
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const ssize_t size = query(nullptr, 0);
        if (size < 0) return absent(errno);
        value.resize(static_cast<std::size_t>(size));
        const ssize_t read = query(value.data(), value.size());
        if (read >= 0) {
            value.resize(static_cast<std::size_t>(read));
            return Found::Value;
        }
        if (errno != ERANGE) return absent(errno);
    }
    return Found::Unreadable;
}

/// Where the extended attributes of a file held by an `O_PATH` descriptor, which gives none, are
/// read: through the name that /proc gives the descriptor, or else through a descriptor of its
/// own, opened by the file's name in its folder and found to be the very file.
class AttributeSource {
public:
    static std::optional<AttributeSource> of(int folder, const char* leaf, int held) {
        AttributeSource source;
        if (auto name = platform::nameOfDescriptor(held)) {
            source.name_ = std::move(*name);
            return source;
        }
        // Neither makes nor empties anything, nor waits on what has come under the name since.
        constexpr int kFlags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
        for (const int access : {O_RDONLY, O_WRONLY}) {
            source.open_ = Descriptor(openat(folder, leaf, access | kFlags));
            if (source.open_) break;
        }
        struct stat opened {};
        struct stat expected {};
        if (!source.open_ || fstat(source.open_.get(), &opened) != 0 ||
            fstat(held, &expected) != 0 || !platform::sameFile(opened, expected)) {
            return std::nullopt;
        }
        return source;
    }

    Found read(const char* attribute, std::string& value) const {
        return readWhole(
            [&](char* into, std::size_t size) {
                return name_.empty() ? fgetxattr(open_.get(), attribute, into, size)
                                     : getxattr(name_.c_str(), attribute, into, size);
            },
            value);
    }

    /// The names of its attributes, each ending in a null.
    Found list(std::string& names) const {
        return readWhole(
            [&](char* into, std::size_t size) {
                return name_.empty() ? flistxattr(open_.get(), into, size)
                                     : listxattr(name_.c_str(), into, size);
            },
            names);
    }

private:
    std::string name_;
    Descriptor open_;
};

std::uint32_t littleEndian(std::string_view bytes, std::size_t at, std::size_t width) {
    std::uint32_t value = 0;
    for (std::size_t byte = width; byte-- > 0;) {
        value = value << 8 | static_cast<unsigned char>(bytes[at + byte]);
    }
    return value;
}

/// The permissions that the system gives a file made with 0666 under the default ACL `acl`: those
/// of its owner, its mask or else its group, and others, each without the right to run; nothing
/// where `acl` is not in the system's form.
std::optional<mode_t> newFileMode(std::string_view acl) {
    if (acl.size() < kAclHeader || (acl.size() - kAclHeader) % kAclEntry != 0 ||
        littleEndian(acl, 0, 4) != kAclVersion) {
        return std::nullopt;
    }
    std::optional<unsigned> owner, group, mask, other;
    for (std::size_t at = kAclHeader; at < acl.size(); at += kAclEntry) {
        const auto tag = static_cast<AclTag>(littleEndian(acl, at, 2));
        const unsigned permissions = littleEndian(acl, at + 2, 2) & kReadWrite;
        if (tag == AclTag::UserObject) owner = permissions;
        if (tag == AclTag::GroupObject) group = permissions;
        if (tag == AclTag::Mask) mask = permissions;
        if (tag == AclTag::Other) other = permissions;
    }
    if (!owner || !group || !other) return std::nullopt;
    return static_cast<mode_t>(*owner << kOwnerShift | mask.value_or(*group) << kGroupShift |
                               *other);
}

/// Root gives both; another user may give a group that they belong to.
void giveOwner(int draft, uid_t user, gid_t group) {
    if (fchown(draft, user, group) == 0) return;
    static_cast<void>(fchown(draft, static_cast<uid_t>(-1), group));
}

/// The replaced file's ACL, or none where it had none, also where the draft took one from its
/// folder's default ACL.
bool giveAccessAcl(int draft, const std::optional<std::string>& acl) {
    if (acl) {
        return fsetxattr(draft, kAccessAcl, acl->data(), acl->size(), 0) == 0 || errno == ENOTSUP;
    }
    return fremovexattr(draft, kAccessAcl) == 0 || errno == ENODATA || errno == ENOTSUP;
}

}  // namespace

std::optional<FileAttributes> FileAttributes::ofReplaced(int folder, const std::string& leaf,
                                                         int replaced, mode_t mode) {
    struct stat status {};
    if (fstat(replaced, &status) != 0) return std::nullopt;
    const auto source = AttributeSource::of(folder, leaf.c_str(), replaced);
    if (!source) return std::nullopt;
    FileAttributes attributes;
    attributes.owner_ = {status.st_uid, status.st_gid};
    attributes.replaces_ = true;
    attributes.mode_ = mode;

    std::string acl;
    const Found hasAcl = source->read(kAccessAcl, acl);
    if (hasAcl == Found::Unreadable) return std::nullopt;
    if (hasAcl == Found::Value) attributes.accessAcl_ = std::move(acl);

    std::string names;
    const Found listed = source->list(names);
    if (listed == Found::Unreadable) return std::nullopt;
    for (std::size_t at = 0; listed == Found::Value && at < names.size();) {
        const std::string name(names.c_str() + at);
        at += name.size() + 1;
        if (!name.starts_with(kUserAttribute)) continue;
        std::string value;
        const Found read = source->read(name.c_str(), value);
        if (read == Found::Unreadable) return std::nullopt;
        if (read == Found::Value) attributes.userAttributes_.emplace_back(name, std::move(value));
    }
    return attributes;
}

std::optional<FileAttributes> FileAttributes::ofNewFileIn(int folder, mode_t withoutDefault) {
    const auto source = AttributeSource::of(folder, ".", folder);
    if (!source) return std::nullopt;
    FileAttributes attributes;
    std::string acl;
    switch (source->read(kDefaultAcl, acl)) {
        case Found::Unreadable: return std::nullopt;
        case Found::None: attributes.mode_ = withoutDefault; break;
        case Found::Value: {
            const auto mode = newFileMode(acl);
            if (!mode) return std::nullopt;
            attributes.mode_ = *mode;
        }
    }
    return attributes;
}

bool FileAttributes::giveTo(int draft) const {
    if (owner_) giveOwner(draft, owner_->first, owner_->second);
    if (replaces_ && !giveAccessAcl(draft, accessAcl_)) return false;
    for (const auto& [name, value] : userAttributes_) {
        if (fsetxattr(draft, name.c_str(), value.data(), value.size(), 0) != 0 &&
            errno != ENOTSUP) {
            return false;
        }
    }
    // Not every file system has permissions.
    static_cast<void>(fchmod(draft, mode_));
    return true;
}

}  // namespace dwfhost
