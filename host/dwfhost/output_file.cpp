#include "dwfhost/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "dwfhost/failure.h"
#include "platform/files.h"
#include "platform/random.h"

namespace dwfhost {
namespace {

namespace fs = std::filesystem;

constexpr mode_t kOwnerOnly = S_IRUSR | S_IWUSR;

fs::perms newFilePermissions() {
    const mode_t mask = umask(0);
    umask(mask);
    return static_cast<fs::perms>(0666 & ~mask);
}

/// A file without a name in `folder`, and the name under which this process reaches it; or -1.
int openUnnamed(const fs::path& folder, fs::path& name) {
    const int descriptor = open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, kOwnerOnly);
    if (descriptor < 0) return -1;
    if (const auto reached = platform::nameOfDescriptor(descriptor)) {
        if (access(reached->c_str(), W_OK) == 0) {
            name = *reached;
            return descriptor;
        }
    }
    close(descriptor);
    return -1;
}

/// A hidden name beside `place` that nothing has, which a link may take.
fs::path freeNameBeside(const fs::path& place, platform::RandomGenerator& random) {
    char suffix[17];
    std::snprintf(suffix, sizeof suffix, "%016llx", static_cast<unsigned long long>(random.bits()));
    return place.parent_path() / (".dwfhost-" + std::string(suffix));
}

}  // namespace

OutputFile::OutputFile(fs::path name) : name_(std::move(name)) {
    const auto requireOpen = [&](bool condition) {
        if (!condition) throw Failure{name_, HostResult::CannotOpen};
    };
    std::error_code error;
    const fs::file_status status = fs::status(name_, error);
    if (exists(status)) {
        requireOpen(!is_directory(status) && access(name_.c_str(), W_OK) == 0);
        if (!is_regular_file(status)) return;
    }
    permissions_ = exists(status) ? status.permissions() : newFilePermissions();
    place_ = fs::weakly_canonical(name_, error);
    requireOpen(!error && place_.has_filename());

    unnamed_ = openUnnamed(place_.parent_path(), draft_);
    if (unnamed_ >= 0) return;

    std::string draft = place_.parent_path() / ".dwfhost-XXXXXX";
    const int descriptor = mkstemp(draft.data());
    requireOpen(descriptor >= 0);
    close(descriptor);
    draft_ = std::move(draft);
}

OutputFile::~OutputFile() {
    if (unnamed_ >= 0) {
        close(unnamed_);
    } else if (!draft_.empty()) {
        unlink(draft_.c_str());
    }
}

void OutputFile::commit() {
    if (draft_.empty()) return;
    if (unnamed_ >= 0) {
        linkInPlace();
        close(unnamed_);
        unnamed_ = -1;
    } else {
        std::error_code error;
        // Not every file system has permissions, so only the move must succeed.
        fs::permissions(draft_, permissions_, error);
        fs::rename(draft_, place_, error);
        if (error) throw Failure{name_, HostResult::WriteFailed};
    }
    draft_.clear();
}

/// A link cannot replace a file, so an output that exists is replaced by a second name of the
/// draft, which has it for no longer than the move takes.
void OutputFile::linkInPlace() {
    const auto fail = [&] { throw Failure{name_, HostResult::WriteFailed}; };
    static_cast<void>(fchmod(unnamed_, static_cast<mode_t>(permissions_)));
    const auto link = [&](const fs::path& to) {
        return linkat(AT_FDCWD, draft_.c_str(), AT_FDCWD, to.c_str(), AT_SYMLINK_FOLLOW) == 0;
    };
    if (link(place_)) return;
    if (errno != EEXIST) fail();

    platform::RandomGenerator random(
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
        static_cast<std::uint64_t>(getpid()) << 32);
    constexpr int kAttempts = 100;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const fs::path second = freeNameBeside(place_, random);
        if (link(second)) {
            std::error_code error;
            fs::rename(second, place_, error);
            if (!error) return;
            unlink(second.c_str());
            fail();
        }
        if (errno != EEXIST) fail();
    }
    fail();
}

}  // namespace dwfhost
