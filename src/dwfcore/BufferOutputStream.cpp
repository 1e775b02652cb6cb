/*
 * Gathers written bytes in one block and hands them to an optional target when a write does not
 * fit or on a flush. With a nonzero initial size the block is allocated at the first write and may
 * grow. Otherwise the caller's block is filled, and a write is cut to the room left.
 */
#include "dwfcore/BufferOutputStream.h"

#include <algorithm>
#include <utility>

#include "dwfcore/Memory.h"

namespace DWFCore {

void DWFBufferOutputStream::flush() {
    if (!target_ || !block_.data()) return;

    // Passing on resets the count, which the clearing below still needs.
    const std::size_t passed = used_;
    passOn();
    std::fill_n(block_.data(), passed, 0);
    target_->flush();
}

std::size_t DWFBufferOutputStream::write(const void* buffer, std::size_t bytes) {
    if (initialSize_ != 0) {
        makeRoom(bytes);
    } else {
        if (!block_.data()) throw DWFNullPointerException(u"No buffer provided");
        bytes = std::min(bytes, room());
        if (bytes == 0) throw DWFIOException(u"Buffer full");
    }
    std::copy_n(static_cast<const std::uint8_t*>(buffer), bytes, block_.data() + used_);
    used_ += bytes;
    return bytes;
}

std::vector<std::uint8_t> DWFBufferOutputStream::buffer() const {
    return allocating(u"Failed to allocate new buffer",
                      [&] { return std::vector(block_.data(), block_.data() + used_); });
}

void DWFBufferOutputStream::makeRoom(std::size_t bytes, platform::SourceLocation place) {
    if (!storage_) allocating({u"Failed to allocate buffer", place}, [&] { resize(initialSize_); });
    if (bytes > room() && target_) passOn();
    if (bytes <= room()) return;

    // The maximum is compared with the doubled capacity: 6 bytes held and 5 to add ask for 22,
    // which a maximum of 20 refuses.
    const std::size_t capacity = 2 * (used_ + bytes);
    if (maximum_ > 0 && std::cmp_greater(capacity, maximum_)) {
        throw DWFIOException(u"Cannot resize stream buffer - exceeded requested maximum", place);
    }
    allocating({u"Failed to resize buffer", place}, [&] { resize(capacity); });
}

void DWFBufferOutputStream::resize(std::size_t capacity) {
    auto storage = std::make_unique_for_overwrite<std::uint8_t[]>(capacity);
    std::copy_n(block_.data(), used_, storage.get());
    // This frees the old storage, so the copy out of it has to come first.
    storage_ = std::move(storage);
    block_ = {storage_.get(), capacity};
}

void DWFBufferOutputStream::passOn() {
    target_->writeAll(block_.data(), used_);
    used_ = 0;
}

}  // namespace DWFCore
