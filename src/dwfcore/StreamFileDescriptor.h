#pragma once

#include "dwfcore/FileDescriptor.h"
#include "platform/files.h"
#include "platform/source_location.h"

namespace DWFCore {

/// A file on disk, buffered by the C library. Every failure is a `DWFIOException`.
class DWFStreamFileDescriptor final : public DWFFileDescriptor {
public:
    /// Does not open the file. `mode` is as `fopen` takes it, such as u"rb".
    DWFStreamFileDescriptor(const DWFFile& file, DWFString mode);

    void open() override;

    /// Opens the descriptor with a handle that is open on its file already.
    void adopt(platform::File handle);

    /// Throws when buffered bytes could not be written, which the destructor cannot tell. The
    /// descriptor is closed either way.
    void close() override;

    /// As it was when the file was opened.
    std::size_t size() const override;

    std::size_t read(void* buffer, std::size_t bytes) override;
    std::int64_t seek(Whence whence, std::int64_t offset) override;
    std::size_t write(const void* buffer, std::size_t bytes) override;
    void flush() override;

private:
    // These take the place of the operation that was called, for its failure.
    void take(platform::File handle,
              platform::SourceLocation place = platform::SourceLocation::current());
    void requireOpen(platform::SourceLocation place = platform::SourceLocation::current()) const;
    void requireClosed(platform::SourceLocation place = platform::SourceLocation::current()) const;

    DWFString mode_;
    platform::File handle_;
    std::size_t size_ = 0;
};

}  // namespace DWFCore
