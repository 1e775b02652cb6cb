#include "dwfhost/output_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "dwfhost/failure.h"

namespace dwfhost {
namespace {

namespace fs = std::filesystem;

fs::perms newFilePermissions() {
    const mode_t mask = umask(0);
    umask(mask);
    return static_cast<fs::perms>(0666 & ~mask);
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

    std::string draft = place_.parent_path() / ".dwfhost-XXXXXX";
    const int descriptor = mkstemp(draft.data());
    requireOpen(descriptor >= 0);
    close(descriptor);
    draft_ = std::move(draft);
}

OutputFile::~OutputFile() {
    if (!draft_.empty()) unlink(draft_.c_str());
}

void OutputFile::commit() {
    if (draft_.empty()) return;
    std::error_code error;
    // Not every file system has permissions, so only the move must succeed.
    fs::permissions(draft_, permissions_, error);
    fs::rename(draft_, place_, error);
    if (error) throw Failure{name_, HostResult::WriteFailed};
    draft_.clear();
}

}  // namespace dwfhost
