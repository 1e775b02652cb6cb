/*
 * Reads from a block of memory, or passes every operation to a chained stream while one is set.
 * The position in the block stays put meanwhile, so reading resumes there once the chain is
 * removed.
 */
#include "dwfcore/BufferInputStream.h"

#include <algorithm>

namespace DWFCore {

// A null buffer counts as empty, whatever `bytes` says.
DWFBufferInputStream::DWFBufferInputStream(const void* buffer, std::size_t bytes)
    : block_(static_cast<const std::uint8_t*>(buffer), buffer ? bytes : 0) {}

std::size_t DWFBufferInputStream::available() const {
    return chained_ ? chained_->available() : block_.size() - position_;
}

std::size_t DWFBufferInputStream::read(void* buffer, std::size_t bytes) {
    if (chained_) return chained_->read(buffer, bytes);

    // `position_` never exceeds the size, so this cannot wrap; at the end it gives 0.
    const std::size_t count = std::min(bytes, block_.size() - position_);
    std::copy_n(block_.data() + position_, count, static_cast<std::uint8_t*>(buffer));
    position_ += count;
    return count;
}

std::int64_t DWFBufferInputStream::seek(Whence whence, std::int64_t offset) {
    if (chained_) return chained_->seek(whence, offset);

    const auto previous = static_cast<std::int64_t>(position_);
    const std::int64_t size = std::ssize(block_);
    const std::int64_t origin = seekOrigin(whence, previous, size);
    // Clamping the offset before adding avoids overflow. In a block of 10 with the origin at 4, an
    // offset of 20 becomes 6 and ends at 10, and -9 becomes -4 and ends at 0.
    position_ = static_cast<std::size_t>(origin + std::clamp(offset, -origin, size - origin));
    return previous;
}

}  // namespace DWFCore
