/*
 * Installs a seccomp filter in a child process before the body runs there, so that the kernel
 * itself refuses O_TMPFILE. A separate probe tells whether a directory can hold such a file at
 * all.
 */
#include "support/without_nameless_files.h"

#include <fcntl.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <iterator>

#include "support/child_process.h"
#include "support/system_call_filter.h"

namespace support {
namespace {

/// Answers EOPNOTSUPP to each call of open or openat whose flags ask for a file without a name.
std::optional<std::string> refuseNamelessFiles() {
    if (kFilteredArchitecture == 0)
        return "no filter of system calls is written for this architecture";
    constexpr auto kLoad = BPF_LD | BPF_W | BPF_ABS;
    constexpr auto kAllow = SECCOMP_RET_ALLOW;
    // The two numbers of a jump count the instructions to skip, on a match and otherwise. openat
    // skips three to load its third argument; open loads its second and hops over that load; other
    // calls skip six to the last allow. The masked flags must equal O_TMPFILE as a whole, because
    // it includes the bit of O_DIRECTORY, and plain openings of directories must still pass.
    const sock_filter program[] = {
        statement(kLoad, offsetof(seccomp_data, arch)),
        jump(kFilteredArchitecture, 1, 0),
        statement(BPF_RET | BPF_K, kAllow),
        statement(kLoad, offsetof(seccomp_data, nr)),
        jump(SYS_openat, 3, 0),
#ifdef SYS_open
        jump(SYS_open, 0, 6),
#else
        jump(~0U, 0, 6),
#endif
        // The flags of open come second, those of openat third.
        statement(kLoad, argumentAt(1)),
        statement(BPF_JMP | BPF_JA, 1),
        statement(kLoad, argumentAt(2)),
        statement(BPF_ALU | BPF_AND | BPF_K, O_TMPFILE),
        jump(O_TMPFILE, 0, 1),
        statement(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EOPNOTSUPP),
        statement(BPF_RET | BPF_K, kAllow),
    };
    const sock_fprog filter{static_cast<unsigned short>(std::size(program)),
                            const_cast<sock_filter*>(program)};
    // Without this, the kernel takes a filter only from a process with CAP_SYS_ADMIN, so it has to
    // come first.
    if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0) return refusal("cannot keep new privileges");
    if (prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &filter) != 0) {
        return refusal("cannot filter the system calls");
    }
    return std::nullopt;
}

}  // namespace

bool makesNamelessFiles(const std::filesystem::path& directory) {
    // Any failure to open counts as no, also a missing directory. Nothing is left to remove, as
    // the file never had a name.
    const int file = open(directory.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (file < 0) return false;
    close(file);
    return true;
}

std::optional<std::string> withoutNamelessFiles(const std::function<void()>& body) {
    return inAChild(refuseNamelessFiles, body);
}

}  // namespace support
