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
/// The name is taken one part at a time, each looked up in the folder held before it, as the
/// system would take it: `..` leads to the parent of the folder reached, not of the name's text. A
/// symbolic link anywhere, on the way or at the end, in the name given or in a link's text, is
/// followed only where it is this user's or root's, by the text of the very link whose owner was
/// looked at, and no more than 40 in all. What lies in a folder of /proc, where the system makes up
/// what a name leads to, as a link to one of this process's descriptors, is opened as it is and
/// written directly; a link there to a descriptor of another process is refused. No link is
/// followed in a folder of another user's, who could have put it there, and one with a second name
/// only in a folder where no other user could have given it that name. In a shared folder with the
/// sticky bit, what another user put there, other than its owner, is refused, as the system refuses
/// it to a program that would make the file, and so is what has a second name there.
struct OutputPlace {
    enum class Kind {
        New,     ///< Nothing stands under the name.
        File,    ///< A plain file that this process may write, in a folder where it may write.
        Device,  ///< Written directly, as a device, a pipe or what lies under /proc: `device`.
    };

    /// Open only to reach what lies in it (`O_PATH`).
    Descriptor folder;
    /// The folder's name from the root, ending in a slash, made of the folders passed on the way to
    /// it, which may no longer hold it; empty where the working folder has no such name.
    std::string folderName;
    /// The output's name in the folder, without a slash.
    std::string leaf;
    Kind kind = Kind::New;
    mode_t mode = 0;    ///< The permissions of the file that it replaces, or else of a new file.
    Descriptor device;  ///< Open for writing, for a `Device` alone.
    /// For a `Device`, whether it is a plain file reached under /proc, which is emptied only once
    /// it is written, so that a command that fails first leaves it as it was.
    bool emptiedAsWritten = false;
    /// For a `File`, the very file that it replaces, open only for its path (`O_PATH`).
    Descriptor replaced;
};

/// Throws `Failure` with `HostResult::CannotOpen`, with the cause in its reason, where the name is
/// a folder's or a file that this process may not write or replace, lies in no folder that can be
/// reached or in one that has been removed, or leads through too many links or a link of another
/// user's. Where `input` is given, as the file that the command reads, an output that would replace
/// it or write into it, under any name, is refused too, before anything is written or emptied. With
/// `pipesRefused`, a pipe that no process reads is refused with the words of `cannotGoBack`, rather
/// than waited on as it is opened.
OutputPlace findOutputPlace(const std::filesystem::path& name,
                            const std::filesystem::path& input = {}, bool pipesRefused = false);

/// Why a save, which goes back in what it writes, cannot be written into a pipe, or into a device
/// that cannot go back, where /proc cannot name a draft in memory to write first.
std::string cannotGoBack(bool pipe);

}  // namespace dwfhost
