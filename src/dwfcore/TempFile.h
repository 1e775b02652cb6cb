#pragma once

#include <memory>

#include "dwfcore/File.h"
#include "dwfcore/FileStreams.h"

namespace DWFCore {

/// A temporary file that is written once and then read any number of times.
class DWFTempFile final {
public:
    /// Makes a new file, for its owner alone, whose name begins with `nameTemplate`.
    static std::unique_ptr<DWFTempFile> Create(const DWFString& nameTemplate, bool deleteOnClose);

    DWFTempFile(DWFFile file, std::unique_ptr<DWFFileOutputStream> output, bool deleteOnClose);
    ~DWFTempFile();

    const DWFFile& file() const { return file_; }

    /// Borrowed, and deleted when the writing ends; from then on this throws `DWFIOException`.
    DWFOutputStream& getOutputStream();

    /// Ends the writing and gives its file handle back to the system. A process has only about a
    /// thousand of those, so whoever keeps many temporary files calls this as each is complete.
    void finishWriting();

    /// Ends the writing and returns a new stream that reads from the start.
    std::unique_ptr<DWFInputStream> getInputStream();

private:
    DWFFile file_;
    std::unique_ptr<DWFFileOutputStream> output_;
    bool deleteOnClose_;
};

}  // namespace DWFCore
