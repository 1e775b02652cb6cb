#pragma once

#include <cstddef>
#include <cstdint>

namespace DWFCore {

/// The place that the offset of a seek counts from.
enum class Whence { Start = 0, Current = 1, End = 2 };

/// The position that `whence` stands for, in a stream of `size` bytes that is at `position`.
constexpr std::int64_t seekOrigin(Whence whence, std::int64_t position, std::int64_t size) {
    if (whence == Whence::Start) return 0;
    return whence == Whence::Current ? position : size;
}

/// A source of bytes. A failure is an exception; one thread uses a stream at a time.
class DWFInputStream {
public:
    DWFInputStream() = default;
    DWFInputStream(const DWFInputStream&) = delete;
    DWFInputStream& operator=(const DWFInputStream&) = delete;
    virtual ~DWFInputStream() = default;

    /// The bytes that can still be read. For an archive member this is only the archive's claim.
    virtual std::size_t available() const = 0;

    /// Copies up to `bytes` bytes and returns how many it copied; 0 means there are no more.
    virtual std::size_t read(void* buffer, std::size_t bytes) = 0;

    /// Moves the read position and returns the position before the move.
    virtual std::int64_t seek(Whence whence, std::int64_t offset) = 0;
};

}  // namespace DWFCore
