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
/// A name that is a symbolic link stands for what the link points to, followed one link at a time
/// from the folder that holds it; a link to nothing is replaced itself. Where only the system can
/// follow a link, as one under /proc to a pipe or a terminal, which has no name in a folder, the
/// device is opened through the link.
struct OutputPlace {
    enum class Kind {
        New,     ///< Nothing stands under the name, or a link to nothing.
        File,    ///< A plain file that this process may write.
        Device,  ///< Anything else that can be written, such as a device or a pipe: `device`.
    };

    Descriptor folder;  ///< Open only to reach what lies in it (`O_PATH`).
    std::string
        folderName;    ///< The name by which the folder was found, which may no longer hold it.
    std::string leaf;  ///< The output's name in the folder, without a slash.
    Kind kind = Kind::New;
    mode_t mode = 0;    ///< The permissions of the file that it replaces, or else of a new file.
    Descriptor device;  ///< Open for writing, for a `Device` alone.
};

/// Throws `Failure` with `HostResult::CannotOpen` where the name is a folder or a file that this
/// process may not write, lies in no folder that can be opened, or leads through too many links.
OutputPlace findOutputPlace(const std::filesystem::path& name);

}  // namespace dwfhost
