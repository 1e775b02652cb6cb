/*
 * Keeps the queued bytes in one array with free places on both sides, and moves or reallocates
 * them in `make_room` when a side runs out.
 */
#include "w2d/stream/fifo.h"

#include <algorithm>
#include <cstring>

void WT_FIFO::add(WT_Bytes bytes) {
    std::ranges::copy(bytes, room(bytes.size()).begin());
    commit(bytes.size());
}

void WT_FIFO::add_in_front(WT_Bytes bytes) {
    if (bytes.empty()) return;
    if (start_ < bytes.size()) make_room(bytes.size(), 0);
    start_ -= bytes.size();
    // The bytes may be a view into this same array, such as one just read, so source and target
    // can overlap.
    std::memmove(data_.get() + start_, bytes.data(), bytes.size());
}

std::span<std::uint8_t> WT_FIFO::room(std::size_t size) {
    // A drained queue starts again at the front, which regains the whole array without moving
    // anything.
    if (is_empty()) clear();
    if (capacity_ - end_ < size) make_room(0, size);
    return {data_.get() + end_, size};
}

std::size_t WT_FIFO::take(std::span<std::uint8_t> destination) {
    const std::size_t size = std::min(destination.size(), count());
    std::ranges::copy(peek().first(size), destination.begin());
    drop(size);
    return size;
}

void WT_FIFO::make_room(std::size_t before, std::size_t after) {
    const WT_Bytes held = peek();
    const std::size_t needed = before + held.size() + after + 1;

    // Moving within a nearly full array would have to be done again at once.
    if (capacity_ >= needed + needed / 8) {
        std::memmove(data_.get() + before, held.data(), held.size());
    } else {
        // With 100 bytes held and 27 wanted after them, 128 are needed and 160 are allocated.
        const std::size_t capacity = needed + needed / 4;
        auto data = std::make_unique_for_overwrite<std::uint8_t[]>(capacity);
        std::ranges::copy(held, data.get() + before);
        data_ = std::move(data);
        capacity_ = capacity;
    }
    start_ = before;
    end_ = before + held.size();
}
