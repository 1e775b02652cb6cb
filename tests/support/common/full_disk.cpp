#include "support/full_disk.h"

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>

#include "support/child_process.h"
#include "support/scratch_directory.h"
#include "support/without_proc.h"

namespace support {
namespace {

namespace fs = std::filesystem;

/// Mounts a file system of one page on `folder` and fills it, but for `file`, which it leaves
/// empty. Why it cannot, or nothing once it has.
std::optional<std::string> fill(const fs::path& folder, const fs::path& file) {
    if (geteuid() != 0) {
        if (auto refused = enterAUserNamespace()) return refused;
    }
    if (auto refused = keepMountsApart()) return refused;
    if (mount("none", folder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV | MS_NOEXEC, "size=4k") != 0) {
        return refusal("cannot mount a file system in memory");
    }
    const int made = open(file.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
    const int filler =
        open((folder / "filler").c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
    if (made < 0 || filler < 0) return refusal("cannot make a file on the full disk");
    const std::array<char, 4096> block{};
    while (write(filler, block.data(), block.size()) > 0) {
    }
    const int full = errno;
    const bool refused = write(made, block.data(), 1) < 0 && errno == ENOSPC;
    close(filler);
    close(made);
    if (full != ENOSPC || !refused) {
        errno = full;
        return refusal("cannot fill a file system in memory");
    }
    return std::nullopt;
}

/// Makes `file` and keeps it and every other file from growing, as at the limit on a file's size.
std::optional<std::string> limitFileSizes(const fs::path& file) {
    const int made = open(file.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
    if (made < 0) return refusal("cannot make a file");
    close(made);
    const rlimit none{0, 0};
    if (signal(SIGXFSZ, SIG_IGN) == SIG_ERR || setrlimit(RLIMIT_FSIZE, &none) != 0) {
        return refusal("cannot limit the size of files");
    }
    return std::nullopt;
}

/// Why `file` cannot be made to take no byte, or nothing once it is.
std::optional<std::string> makeFull(const fs::path& folder, const fs::path& file) {
    if (geteuid() != 0 && !procIsMounted()) return limitFileSizes(file);
    return fill(folder, file);
}

}  // namespace

std::optional<std::string> withAFullDisk(const std::function<void(const fs::path& file)>& body) {
    const ScratchDirectory folder;
    const fs::path disk = folder / "disk";
    fs::create_directory(disk);
    const fs::path file = disk / "full";
    return inAChild([&] { return makeFull(disk, file); }, [&] { body(file); });
}

}  // namespace support
