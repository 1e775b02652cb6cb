#pragma once

#include <cstddef>
#include <memory>

#include "w2d/stream/bytes.h"

/// A queue of bytes that always lie in one piece. Growing may throw `std::bad_alloc`, and then
/// changes nothing.
class WT_FIFO {
public:
    std::size_t count() const { return end_ - start_; }
    bool is_empty() const { return start_ == end_; }

    /// The bytes held, first to last; good until something is added.
    WT_Bytes peek() const { return {data_.get() + start_, count()}; }

    void add(WT_Bytes bytes);
    void add_in_front(WT_Bytes bytes);

    /// Room for `size` bytes after the last; `commit` adds those that were put there.
    std::span<std::uint8_t> room(std::size_t size);
    void commit(std::size_t size) { end_ += size; }

    /// Forgets the first `size` bytes, of which there must be as many.
    void drop(std::size_t size) { start_ += size; }
    void clear() { start_ = end_ = 0; }

    /// Moves as many bytes as are held and fit, and says how many.
    std::size_t take(std::span<std::uint8_t> destination);

private:
    /// Moves the bytes held so that at least so many places are free before and after them.
    void make_room(std::size_t before, std::size_t after);

    std::unique_ptr<std::uint8_t[]> data_;
    std::size_t capacity_ = 0;
    std::size_t start_ = 0;
    std::size_t end_ = 0;
};
