#pragma once

#include <cstddef>

namespace DWFCore {

/// A destination of bytes. A failure is an exception; one thread uses a stream at a time.
class DWFOutputStream {
public:
    DWFOutputStream() = default;
    DWFOutputStream(const DWFOutputStream&) = delete;
    DWFOutputStream& operator=(const DWFOutputStream&) = delete;
    virtual ~DWFOutputStream() = default;

    /// Passes buffered bytes on and flushes the destination.
    virtual void flush() = 0;

    /// Returns the number of bytes accepted.
    virtual std::size_t write(const void* buffer, std::size_t bytes) = 0;

    /// Writes until every byte is accepted; throws `DWFIOException` when the stream takes no more.
    void writeAll(const void* buffer, std::size_t bytes);
};

}  // namespace DWFCore
