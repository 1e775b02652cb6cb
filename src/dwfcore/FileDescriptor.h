#pragma once

#include <cstddef>
#include <cstdint>

#include "dwfcore/File.h"
#include "dwfcore/InputStream.h"

namespace DWFCore {

/// A file that can be opened. An operation that a kind of descriptor does not provide throws
/// `DWFNotImplementedException`.
class DWFFileDescriptor {
public:
    DWFFileDescriptor(const DWFFileDescriptor&) = delete;
    DWFFileDescriptor& operator=(const DWFFileDescriptor&) = delete;
    virtual ~DWFFileDescriptor() = default;

    const DWFFile& file() const { return file_; }

    virtual void open() = 0;
    virtual void close() = 0;
    virtual std::size_t size() const = 0;

    /// Returns the bytes read, which are fewer than asked for at the end of the file.
    virtual std::size_t read(void* buffer, std::size_t bytes);

    /// Returns the position before the move.
    virtual std::int64_t seek(Whence whence, std::int64_t offset);

    /// Returns the bytes written.
    virtual std::size_t write(const void* buffer, std::size_t bytes);
    virtual void flush();

protected:
    explicit DWFFileDescriptor(DWFFile file) : file_(std::move(file)) {}

private:
    DWFFile file_;
};

}  // namespace DWFCore
