#pragma once

#include <memory>

#include "dwfcore/File.h"
#include "dwfcore/FileStreams.h"
#include "platform/files.h"

namespace DWFCore {

/// A temporary file that is written once and then read any number of times.
///
/// It holds a handle on the file for as long as it lives. A file that is deleted on close has no
/// name in the directory: it goes with that handle, also when the process is killed, and `file`
/// names it for this process only, until this object is destroyed.
class DWFTempFile final {
public:
    /// Makes a new file, for its owner alone. A file that is kept has a name that begins with
    /// `nameTemplate`.
    static std::unique_ptr<DWFTempFile> Create(const DWFString& nameTemplate, bool deleteOnClose);

    DWFTempFile(DWFFile file, platform::File handle, std::unique_ptr<DWFFileOutputStream> output);
    ~DWFTempFile();

    const DWFFile& file() const { return file_; }

    /// Borrowed, and deleted when the writing ends; from then on this throws `DWFIOException`.
    DWFOutputStream& getOutputStream();

    /// Ends the writing, which leaves the file one handle.
    void finishWriting();

    /// Ends the writing and returns a new stream that reads from the start.
    std::unique_ptr<DWFInputStream> getInputStream();

private:
    DWFFile file_;
    platform::File handle_;  ///< What keeps a file without a name in being.
    std::unique_ptr<DWFFileOutputStream> output_;
};

}  // namespace DWFCore
