#include "support/file_system_without_modes.h"

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <thread>
#include <vector>

#include "support/child_process.h"
#include "support/without_proc.h"

namespace support {
namespace {

/// Big enough for the smallest NTFS file system that `mkntfs` makes.
constexpr off_t kImageSize = 16 << 20;

/// How long the file system may take to appear once its program runs.
constexpr auto kMountWait = std::chrono::seconds(10);
constexpr auto kMountPoll = std::chrono::milliseconds(10);

/// Where Debian installs the two programs.
std::optional<std::string> installed(const std::string& program) {
    for (const char* folder : {"/usr/bin/", "/usr/sbin/", "/bin/", "/sbin/"}) {
        const std::string path = folder + program;
        if (access(path.c_str(), X_OK) == 0) return path;
    }
    return std::nullopt;
}

/// Starts `command` with nothing to read and nowhere to print; in the new process, `prepare` runs
/// first. Its process id, or -1.
pid_t start(std::vector<std::string> command, void (*prepare)() = nullptr) {
    return startProcess(std::move(command), [&](char** argv) {
        if (prepare) prepare();
        const int nothing = open("/dev/null", O_RDWR);
        if (nothing >= 0 && dup2(nothing, 0) == 0 && dup2(nothing, 1) == 1 &&
            dup2(nothing, 2) == 2) {
            execv(argv[0], argv);
        }
    });
}

/// The exit status of a process that has ended, or -1.
int waitFor(pid_t process) {
    int status = 0;
    if (process < 0 || waitpid(process, &status, 0) != process || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

/// The program that serves the file system is told to end when the one that started it ends.
void endWithTheParent() {
    const pid_t parent = getppid();
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != parent) _exit(1);
}

bool isMountedOn(const std::filesystem::path& mountPoint) {
    struct stat mounted {};
    struct stat above {};
    return stat(mountPoint.c_str(), &mounted) == 0 &&
           stat(mountPoint.parent_path().c_str(), &above) == 0 && mounted.st_dev != above.st_dev;
}

/// Mounts the file system, and gives why it cannot or else nothing, with `server` set.
std::optional<std::string> mountWithoutModes(const std::filesystem::path& mountPoint,
                                             MountMasks masks, pid_t& server) {
    if (access("/dev/fuse", R_OK | W_OK) != 0) return refusal("cannot use /dev/fuse");
    const auto make = installed("mkntfs");
    const auto serve = installed("ntfs-3g");
    if (!make || !serve) return "mkntfs or ntfs-3g is not installed";
    if (auto refused = keepMountsApart()) return refused;

    const std::string image = mountPoint.string() + ".img";
    const int file = open(image.c_str(), O_CREAT | O_TRUNC | O_WRONLY | O_CLOEXEC, 0600);
    if (file < 0 || ftruncate(file, kImageSize) != 0) return refusal("cannot make an image");
    close(file);
    // Quickly: the image is new and empty.
    if (waitFor(start({*make, "-F", "-Q", "-q", image})) != 0) {
        return "mkntfs cannot make a file system";
    }
    char options[64];
    std::snprintf(options, sizeof options, "dmask=%03o,fmask=%03o,no_detach",
                  static_cast<unsigned>(masks.folders), static_cast<unsigned>(masks.files));
    server = start({*serve, "-o", options, image, mountPoint.string()}, endWithTheParent);
    for (auto waited = std::chrono::steady_clock::duration(); !isMountedOn(mountPoint);
         waited += kMountPoll) {
        int status = 0;
        if (waited > kMountWait || waitpid(server, &status, WNOHANG) != 0) {
            kill(server, SIGTERM);
            waitFor(server);
            return "ntfs-3g cannot mount a file system here";
        }
        std::this_thread::sleep_for(kMountPoll);
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> withAFileSystemWithoutModes(const std::filesystem::path& mountPoint,
                                                       MountMasks masks,
                                                       const std::function<void()>& body) {
    pid_t server = -1;
    return inAChild([&] { return mountWithoutModes(mountPoint, masks, server); },
                    [&] {
                        // Also where the body returns early on a failure, or throws.
                        struct Unmount {
                            const std::filesystem::path& mountPoint;
                            pid_t server;
                            ~Unmount() {
                                if (umount2(mountPoint.c_str(), 0) != 0) kill(server, SIGTERM);
                                waitFor(server);
                            }
                        } const unmount{mountPoint, server};
                        body();
                    });
}

}  // namespace support
