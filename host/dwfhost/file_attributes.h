#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace dwfhost {

/// What a draft is given before it is moved into place, so that it becomes what the file that it
/// replaces was, or a new file as its folder makes one.
///
/// A replaced file passes on its owner and group where this process may give them (root may;
/// another user keeps the group where they belong to it), its access ACL, its user extended
/// attributes and its permissions, but not the right to run it as its owner or group. A new file
/// takes what `open` with `O_CREAT` and 0666 gives in its folder: the folder's default ACL, which
/// the system gave the draft when it made it, and the permissions that it allows, or else 0666 less
/// the umask. Other extended attributes, such as security labels, are not passed on.
class FileAttributes {
public:
    /// Those of the plain file that `replaced` holds (`O_PATH` is enough), which lies under `leaf`
    /// in `folder`, and whose permissions to pass on are `mode`; nothing where they cannot be read.
    static std::optional<FileAttributes> ofReplaced(int folder, const std::string& leaf,
                                                    int replaced, mode_t mode);

    /// Those of a new file in `folder` (`O_PATH` is enough), with the permissions `withoutDefault`
    /// where the folder has no default ACL; nothing where that cannot be told.
    static std::optional<FileAttributes> ofNewFileIn(int folder, mode_t withoutDefault);

    /// Gives them to `draft`, a plain file that this process made in the same folder, open, which
    /// its owner alone may read, in an order that never lets more users read it than the file that
    /// it becomes. False where an ACL or attribute could not be given; an owner or group that this
    /// process may not give, or a file system without permissions, ACLs or extended attributes,
    /// gives none and is no failure.
    [[nodiscard]] bool giveTo(int draft) const;

private:
    FileAttributes() = default;

    std::optional<std::pair<uid_t, gid_t>> owner_;  ///< Where the file is replaced.
    bool replaces_ = false;
    std::optional<std::string> accessAcl_;  ///< In the system's form, where the replaced had one.
    std::vector<std::pair<std::string, std::string>> userAttributes_;  ///< Names and values.
    mode_t mode_ = 0;
};

}  // namespace dwfhost
