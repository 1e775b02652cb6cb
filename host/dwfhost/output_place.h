#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>

#include "dwfhost/descriptor.h"

namespace dwfhost {

/// Where an output goes, found once from the name that the user gave: its folder, held open, and a
/// name in that folder which is no link to follow. Whatever becomes of the names on the way, what
/// is done in the folder afterwards is done through `folder`.
///
/// A name that is a symbolic link stands for what the link points to, also where that is nothing
/// yet, followed one link at a time from the folder that holds it, and only where the link is this
/// user's or root's. What lies under /proc, where the system makes up what a name leads to, as a
/// link to one of this process's descriptors, is opened as it is and written directly.
struct OutputPlace {
    enum class Kind {
        New,     ///< Nothing stands under the name.
        File,    ///< A plain file that this process may write.
        Device,  ///< Written directly, as a device, a pipe or what lies under /proc: `device`.
    };

    /// Open only to reach what lies in it (`O_PATH`).
    Descriptor folder;
    /// The name by which the folder was found, which may no longer hold it.
    std::string folderName;
    /// The output's name in the folder, without a slash.
    std::string leaf;
    Kind kind = Kind::New;
    mode_t mode = 0;    ///< The permissions of the file that it replaces, or else of a new file.
    Descriptor device;  ///< Open for writing, for a `Device` alone.
    /// For a `File` alone, the file that it replaces, open only to reach it (`O_PATH`).
    Descriptor replaced;
};

/// Throws `Failure` with `HostResult::CannotOpen` where the name is a folder or a file that this
/// process may not write, lies in no folder that can be opened, or leads through too many links or
/// through a link of another user's, and then says why.
OutputPlace findOutputPlace(const std::filesystem::path& name);

}  // namespace dwfhost
