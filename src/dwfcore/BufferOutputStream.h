#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "dwfcore/MaybeOwned.h"
#include "dwfcore/OutputStream.h"
#include "platform/source_location.h"

namespace DWFCore {

/// Collects bytes in memory, to keep them or to pass them on to a target in large pieces.
///
/// The destructor does not flush. A write that fails leaves the bytes held as they were.
class DWFBufferOutputStream : public DWFOutputStream {
public:
    /// A memory stream that grows, up to a capacity of `maximum` bytes when that is above 0.
    explicit DWFBufferOutputStream(std::size_t initialSize, std::int64_t maximum = 0)
        : initialSize_(initialSize), maximum_(maximum) {}

    /// A buffer in front of `target`. It grows only for a single write that it cannot hold.
    DWFBufferOutputStream(MaybeOwned<DWFOutputStream> target, std::size_t bufferSize)
        : target_(std::move(target)), initialSize_(bufferSize) {}

    /// Fills the caller's block, which must outlive the stream, and accepts no more than fits.
    explicit DWFBufferOutputStream(std::span<std::uint8_t> block) : block_(block) {}

    void flush() override;
    std::size_t write(const void* buffer, std::size_t bytes) override;

    /// The number of bytes held.
    virtual std::size_t bytes() const { return used_; }

    /// A copy of the bytes held.
    virtual std::vector<std::uint8_t> buffer() const;

    /// The bytes held, valid until the next write; null before the first.
    virtual const std::uint8_t* bufferPointer() const { return block_.data(); }

private:
    std::size_t room() const { return block_.size() - used_; }
    /// A failure names the operation that called it.
    void makeRoom(std::size_t bytes,
                  platform::SourceLocation place = platform::SourceLocation::current());
    void resize(std::size_t capacity);
    void passOn();

    std::unique_ptr<std::uint8_t[]> storage_;
    std::span<std::uint8_t> block_;
    std::size_t used_ = 0;
    MaybeOwned<DWFOutputStream> target_;
    std::size_t initialSize_ = 0;  ///< 0 when the stream has no buffer of its own.
    std::int64_t maximum_ = 0;
};

}  // namespace DWFCore
