#pragma once

#include <memory>

#include "dwfcore/File.h"
#include "dwfcore/FileStreams.h"
#include "platform/files.h"

namespace DWFCore {

/// A temporary file that is written once and then read any number of times.
///
/// It holds a handle on the file for as long as it lives. A file that is deleted on close goes with
/// this object at the latest: where the system allows, it has no name in the directory, so it goes
/// with that handle, also when the process is killed, and `file` names it for this process only;
/// elsewhere its name is removed when this object is destroyed.
class DWFTempFile final {
public:
    /// Makes a new file, for its owner alone. A file that is kept has a name that begins with
    /// `nameTemplate`.
    static std::unique_ptr<DWFTempFile> Create(const DWFString& nameTemplate, bool deleteOnClose);

    /// `file` names `temporary`.
    DWFTempFile(DWFFile file, platform::TemporaryFile temporary,
                std::unique_ptr<DWFFileOutputStream> output) noexcept;
    ~DWFTempFile();

    const DWFFile& file() const { return file_; }

    /// Borrowed, and deleted when the writing ends; from then on this throws `DWFIOException`.
    DWFOutputStream& getOutputStream();

    /// Ends the writing, which leaves the file one handle.
    void finishWriting();

    /// Ends the writing and returns a new stream that reads from the start.
    std::unique_ptr<DWFInputStream> getInputStream();

private:
    platform::TemporaryFile temporary_;  ///< What keeps the file in being, and its name.
    DWFFile file_;
    std::unique_ptr<DWFFileOutputStream> output_;
};

}  // namespace DWFCore
