#include "support/fake_proc.h"

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "support/child_process.h"
#include "support/without_proc.h"

namespace support {
namespace {

constexpr unsigned long kPlain = MS_NOSUID | MS_NODEV | MS_NOEXEC;
constexpr const char* kOpenToOthers = "size=64k,mode=1777";

/// Another file system over /proc, with the proc file system at /proc/system, and `self` a link
/// of `owner`'s to `self`.
std::optional<std::string> coverProc(const std::string& self, uid_t owner) {
    if (mount("none", "/proc", "tmpfs", kPlain, kOpenToOthers) != 0) {
        return refusal("cannot mount over /proc");
    }
    if (mkdir("/proc/system", 0555) != 0 ||
        mount("proc", "/proc/system", "proc", kPlain, nullptr) != 0) {
        return refusal("cannot mount a proc file system beside the fake");
    }
    // lchown changes the link itself; chown would follow it to the folder it leads to.
    if (symlink(self.c_str(), "/proc/self") != 0 || lchown("/proc/self", owner, owner) != 0) {
        return refusal("cannot make a link in the file system over /proc");
    }
    return std::nullopt;
}

/// Fills /proc/folder with links to what /proc/system/self holds, whichever process looks, but
/// for an empty folder `fd`.
std::optional<std::string> mirrorSelf() {
    namespace fs = std::filesystem;
    std::error_code error;
    fs::create_directory("/proc/folder", error);
    for (fs::directory_iterator entry("/proc/system/self", error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string name = entry->path().filename();
        if (name == "fd") {
            fs::create_directory("/proc/folder/fd", error);
        } else {
            // The target is resolved from /proc/folder, so for "status" it is
            // /proc/system/self/status, where self is looked up anew for each process that follows
            // it.
            fs::create_symlink("../system/self/" + name, "/proc/folder/" + name, error);
        }
    }
    if (error) return "cannot fill the fake /proc/self: " + error.message();
    return std::nullopt;
}

std::optional<std::string> makeFake(FakeProc fake, uid_t owner) {
    if (!procIsMounted()) return "/proc is not mounted, so no fake can stand in for it";
    if (auto refused = keepMountsApart()) return refused;
    switch (fake) {
        // Relative to /proc, where the link stands, so it leads to /proc/system/self.
        case FakeProc::LinkToAProc: return coverProc("system/self", owner);
        case FakeProc::LinkToAFolder:
            // This must come before mirrorSelf, which reads /proc/system; until then the link
            // dangles, which symlink permits.
            if (auto refused = coverProc("folder", owner)) return refused;
            return mirrorSelf();
        case FakeProc::OverTheDescriptors:
            if (mount("none", "/proc/self/fd", "tmpfs", kPlain, kOpenToOthers) != 0) {
                return refusal("cannot mount over this process's descriptors in /proc");
            }
            return std::nullopt;
    }
    return "no such fake";
}

}  // namespace

std::optional<std::string> withAFakeProc(FakeProc fake, const std::function<void()>& body) {
    // Asked in the parent, before the fork, while /proc and the user are still unchanged.
    const uid_t owner = whyNoOtherUser() ? geteuid() : kNobody;
    return inAChild([&] { return makeFake(fake, owner); }, body);
}

}  // namespace support
