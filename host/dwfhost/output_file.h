#pragma once

#include <filesystem>

namespace dwfhost {

/// A file that appears whole or not at all: it is written as a draft beside its place, and moved
/// there by `commit`. A device or a pipe is written directly.
///
/// The draft has no name in the folder where the file system allows that and /proc is mounted, so
/// a process that is killed leaves nothing behind; elsewhere it has a hidden name until `commit` or
/// the destructor.
class OutputFile {
public:
    explicit OutputFile(std::filesystem::path name);
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    ~OutputFile();

    /// Where to write: opening it gives a handle of its own on the draft, in this process only.
    const std::filesystem::path& path() const { return draft_.empty() ? name_ : draft_; }

    void commit();

private:
    void linkInPlace();

    std::filesystem::path name_;
    std::filesystem::path place_;  ///< The name, with symbolic links followed.
    std::filesystem::path draft_;
    int unnamed_ = -1;  ///< The descriptor that keeps a draft without a name in being.
    std::filesystem::perms permissions_ = {};
};

}  // namespace dwfhost
