#pragma once

#include <filesystem>

namespace dwfhost {

/// A file that appears whole or not at all: it is written under another name beside its place,
/// and moved there by `commit`. A device or a pipe is written directly.
class OutputFile {
public:
    explicit OutputFile(std::filesystem::path name);
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    ~OutputFile();

    /// Where to write.
    const std::filesystem::path& path() const { return draft_.empty() ? name_ : draft_; }

    void commit();

private:
    std::filesystem::path name_;
    std::filesystem::path place_;  ///< The name, with symbolic links followed.
    std::filesystem::path draft_;
    std::filesystem::perms permissions_ = {};
};

}  // namespace dwfhost
