#pragma once

#include "dwfcore/FileDescriptor.h"
#include "dwfcore/InputStream.h"
#include "dwfcore/MaybeOwned.h"
#include "dwfcore/OutputStream.h"

namespace DWFCore {

/// Reads through a file descriptor. Until one is attached, every operation is refused.
class DWFFileInputStream final : public DWFInputStream {
public:
    /// The descriptor must be open and at the start of its file. Returns its size.
    std::size_t attach(MaybeOwned<DWFFileDescriptor> descriptor);

    std::size_t available() const override;
    std::size_t read(void* buffer, std::size_t bytes) override;
    std::int64_t seek(Whence whence, std::int64_t offset) override;

private:
    MaybeOwned<DWFFileDescriptor> descriptor_;
    std::int64_t size_ = 0;
    std::size_t available_ = 0;
};

/// Writes through a file descriptor. Until one is attached, every operation is refused.
class DWFFileOutputStream final : public DWFOutputStream {
public:
    /// The descriptor must be open.
    void attach(MaybeOwned<DWFFileDescriptor> descriptor);

    void flush() override;
    std::size_t write(const void* buffer, std::size_t bytes) override;

private:
    MaybeOwned<DWFFileDescriptor> descriptor_;
};

}  // namespace DWFCore
