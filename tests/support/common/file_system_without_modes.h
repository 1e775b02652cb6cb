#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace support {

/// The masks that the mount gives the modes of what is made on it, whatever was asked.
struct MountMasks {
    mode_t folders;
    mode_t files;
};

/// Runs `body` in a child process where `mountPoint`, an empty directory, holds a new NTFS file
/// system mounted through FUSE, as on a removable disk: each folder and file made there belongs to
/// the user that mounted it, with mode 0777 less its mask, whatever was asked, and a file that is
/// removed while it is open stays in its folder under a hidden name until it is closed. The image
/// of the file system lies beside the mount point, under its name with ".img".
///
/// The assertions are those of the test that calls this. The child keeps its mounts apart, so
/// that nothing outside it sees the mount, and unmounts it after the body; the program that serves
/// the file system ends with the child, however that ends. Where the child cannot mount one (it
/// needs /dev/fuse, the programs `mkntfs` and `ntfs-3g`, and the right to mount), it runs nothing
/// and this gives why, for the test to skip, naming it.
[[nodiscard]] std::optional<std::string> withAFileSystemWithoutModes(
    const std::filesystem::path& mountPoint, MountMasks masks, const std::function<void()>& body);

}  // namespace support
