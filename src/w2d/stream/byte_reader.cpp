/*
 * Serves reads from `read_ahead_`, which `fill` tops up until it holds enough. New bytes come from
 * a decompressor while `decompression_kind_` is not 0, and otherwise from the stream callbacks
 * through `read_raw`, where `pushed_back_` stands in front. A skip beyond the bytes held is a debt
 * in `still_to_skip_`, which has to be paid before anything is added. `obtained_` grows with the
 * bytes taken in either way, so that `logical_position` stays right.
 */
#include "w2d/stream/byte_reader.h"

#include <algorithm>

#include "w2d/stream/stream_file.h"

namespace {

/// The most that is asked of the stream, and so allocated on trust, at a time.
constexpr std::size_t kStep = 64 * 1024;

/// What a decompressor may produce beyond what was asked for.
constexpr std::size_t kDecompressAhead = 8 * 1024;

}  // namespace

WT_Result WT_Byte_Reader::read(std::span<std::uint8_t> buffer) {
    WT_Bytes bytes;
    WT_TRY(read_view(buffer.size(), bytes));
    std::ranges::copy(bytes, buffer.begin());
    return WT_Result::Ok;
}

WT_Result WT_Byte_Reader::expect_byte(char expected) {
    char byte = 0;
    WT_TRY(read_binary(byte));
    return byte == expected ? WT_Result::Ok : WT_Result::Corrupt_Data;
}

WT_Result WT_Byte_Reader::unget(WT_Bytes bytes) {
    return reporting_out_of_memory([&] {
        // `obtained_` stays as it is, so `logical_position` goes back by the number of bytes
        // returned.
        read_ahead_.add_in_front(bytes);
        return WT_Result::Ok;
    });
}

WT_Result WT_Byte_Reader::fill(std::size_t count) {
    return reporting_out_of_memory([&]() -> WT_Result {
        while (still_to_skip_ > 0) WT_TRY(decompressing_seek());
        while (read_ahead_.count() < count) {
            WT_TRY(decompressing_read(std::min(count - read_ahead_.count(), kStep)));
        }
        return WT_Result::Ok;
    });
}

WT_Result WT_Byte_Reader::decompressing_read(std::size_t count) {
    if (decompression_kind_ != 0) {
        // A block may end before `count` is met. If 100 bytes are wanted and the block yields its
        // last 30, the remaining 70 are read from the raw stream below.
        const std::size_t goal = read_ahead_.count() + count;
        const WT_Result result = decompress(count);
        if (result != WT_Result::Decompression_Ended) return result;
        count = goal - read_ahead_.count();
    }
    // A decompressor that is still there while the kind is 0 means that the data has ended but the
    // block's '}' has not been read. It has to go before raw bytes are taken.
    if (decompressor_) WT_TRY(end_compressed_block());

    std::size_t delivered = 0;
    const WT_Result result = read_raw(read_ahead_.room(count), delivered);
    read_ahead_.commit(delivered);
    obtained_ += delivered;
    WT_TRY(result);
    // What did arrive is already committed, so a repeated read asks only for the rest.
    return delivered == count ? WT_Result::Ok : WT_Result::Partial_Read;
}

WT_Result WT_Byte_Reader::decompressing_seek() {
    if (decompression_kind_ != 0) {
        const WT_Result result = decompress(std::min(still_to_skip_, kStep));
        // The debt is cleared first because `skip` adds back what it cannot drop. With 100,000
        // bytes to pass over and 65,536 decompressed, those are dropped and 34,464 are owed again.
        // This also runs after a failure, so that bytes produced before it are not taken for
        // wanted ones.
        skip(std::exchange(still_to_skip_, 0));
        return result == WT_Result::Decompression_Ended ? WT_Result() : result;
    }
    if (decompressor_) WT_TRY(end_compressed_block());

    const auto distance = static_cast<std::int64_t>(still_to_skip_);
    std::int64_t moved = 0;
    const WT_Result result = seek_raw(distance, moved);
    const auto passed = static_cast<std::size_t>(std::clamp<std::int64_t>(moved, 0, distance));
    still_to_skip_ -= passed;
    obtained_ += passed;
    if (still_to_skip_ == 0) return WT_Result::Ok;
    return result == WT_Result::Ok ? WT_Result(WT_Result::Partial_Read) : result;
}

WT_Result WT_Byte_Reader::decompress(std::size_t count) {
    if (!decompressor_) {
        // Becomes the member only once `start` has succeeded, so a start that fails is tried again
        // with a new decompressor.
        auto decompressor = make_decompressor(decompression_kind_, file_);
        WT_TRY(decompressor->start());
        decompressor_ = std::move(decompressor);
    }

    std::size_t produced = 0;
    const WT_Result result =
        decompressor_->decompress(count, read_ahead_.room(count + kDecompressAhead), produced);
    // Committed before the result is looked at, since the call that ends the data may also have
    // produced its last bytes.
    read_ahead_.commit(produced);
    obtained_ += produced;
    if (result == WT_Result::Decompression_Ended) decompression_kind_ = 0;
    WT_TRY(result);
    return produced >= count ? WT_Result::Ok : WT_Result::Partial_Read;
}

WT_Result WT_Byte_Reader::end_compressed_block() {
    std::uint8_t byte = 0;
    std::size_t delivered = 0;
    WT_TRY(read_raw({&byte, 1}, delivered));
    if (delivered == 0) return WT_Result::Partial_Read;
    if (byte != '}') return WT_Result::Corrupt_Data;

    decompressor_.reset();
    return WT_Result::Ok;
}

WT_Result WT_Byte_Reader::push_back_input(WT_Bytes bytes) {
    return reporting_out_of_memory([&] {
        pushed_back_.add_in_front(bytes);
        return WT_Result::Ok;
    });
}

WT_Result WT_Byte_Reader::read_raw(std::span<std::uint8_t> buffer, std::size_t& delivered) {
    const std::size_t held = pushed_back_.is_empty() ? 0 : pushed_back_.take(buffer);
    delivered = held;
    if (held == buffer.size()) return WT_Result::Ok;

    std::size_t fresh = 0;
    const WT_Result result = file_.stream_callbacks().read(file_, buffer.subspan(held), fresh);
    if (result == WT_Result::Ok || result == WT_Result::Partial_Read) {
        delivered += std::min(fresh, buffer.size() - held);
    }
    // A failure after some bytes is met again by the next read, when they are safe.
    return delivered > 0 ? WT_Result() : result;
}

WT_Result WT_Byte_Reader::seek_raw(std::int64_t distance, std::int64_t& moved) {
    const auto held = static_cast<std::int64_t>(pushed_back_.count());
    if (distance > 0 && distance <= held) {
        pushed_back_.drop(static_cast<std::size_t>(distance));
        moved = distance;
        return WT_Result::Ok;
    }

    pushed_back_.clear();
    moved = 0;
    // The stream already stands `held` bytes further on than the reader. With 10 bytes held and a
    // distance of 25 it is moved by 15, and adding the 10 reports 25.
    const WT_Result result = file_.stream_callbacks().seek(file_, distance - held, moved);
    moved += held;
    return result;
}

WT_Result WT_Byte_Reader::end_seek_raw() {
    pushed_back_.clear();
    return file_.stream_callbacks().end_seek(file_);
}

WT_Result WT_Byte_Reader::tell_raw(std::int64_t& position) {
    WT_TRY(file_.stream_callbacks().tell(file_, position));
    // Pushed-back bytes were taken from the stream but count as unread. A negative position is
    // passed on unchanged.
    if (position >= 0) position -= static_cast<std::int64_t>(pushed_back_.count());
    return WT_Result::Ok;
}

void WT_Byte_Reader::reset_byte_reader() {
    read_ahead_ = {};
    pushed_back_ = {};
    obtained_ = 0;
    still_to_skip_ = 0;
    decompression_kind_ = 0;
    limit_.reset();
    decompressor_.reset();
}
