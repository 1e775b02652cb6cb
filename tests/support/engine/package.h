#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dwfcore/File.h"
#include "support/scratch_directory.h"

namespace support {

/// Names, with slashes, and contents.
using Members = std::vector<std::pair<std::string, std::string>>;

/// A package on disk: `header`, then the archive that `zip` makes of `members`, in their order.
class PackageFile {
public:
    /// `zipOptions` are added to the command, as in "-0 -P secret".
    explicit PackageFile(const Members& members, std::string_view header = "(DWF V06.00)",
                         const std::string& zipOptions = "");

    DWFCore::DWFFile file() const;

    /// The file's bytes, to damage them.
    std::string content() const;
    void overwrite(std::string_view content) const;

private:
    ScratchDirectory directory_;
};

}  // namespace support
