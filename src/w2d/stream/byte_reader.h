#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "w2d/compression/compressor.h"
#include "w2d/stream/bytes.h"
#include "w2d/stream/fifo.h"
#include "w2d/stream/result.h"

class WT_Stream_File;

/// The bytes of a file object's stream, with compressed blocks opened up.
///
/// Every read is all or nothing. One that cannot be completed keeps the bytes it got, consumes
/// none and answers `Partial_Read`, so it can simply be repeated. Memory is taken as bytes arrive,
/// so any count may be asked for, however little it is trusted.
class WT_Byte_Reader {
public:
    WT_Byte_Reader(const WT_Byte_Reader&) = delete;
    WT_Byte_Reader& operator=(const WT_Byte_Reader&) = delete;

    /// Shows the next `count` bytes without consuming them. The view is good until the next read.
    WT_Result peek(std::size_t count, WT_Bytes& bytes) {
        WT_TRY(within_limit(count));
        if (read_ahead_.count() < count) WT_TRY(fill(count));
        bytes = read_ahead_.peek().first(count);
        return WT_Result::Ok;
    }

    /// `peek` that consumes the bytes.
    WT_Result read_view(std::size_t count, WT_Bytes& bytes) {
        WT_TRY(peek(count, bytes));
        read_ahead_.drop(count);
        return WT_Result::Ok;
    }

    WT_Result read(std::span<std::uint8_t> buffer);

    /// Reads several values as one: `read_binary(radius_, start_, end_)`.
    template <WT_Binary_Value... Values>
    WT_Result read_binary(Values&... values) {
        WT_Bytes bytes;
        WT_TRY(read_view((sizeof(Values) + ...), bytes));
        ((values = from_little_endian<Values>(bytes.data()), bytes = bytes.subspan(sizeof(Values))),
         ...);
        return WT_Result::Ok;
    }

    /// Replaces the content of `values` by `count` of them.
    template <WT_Binary_Value Value>
    WT_Result read_array(std::size_t count, std::vector<Value>& values) {
        WT_Bytes bytes;
        WT_TRY(peek(count * sizeof(Value), bytes));
        values.resize(count);
        if (count > 0) std::memcpy(values.data(), bytes.data(), bytes.size());
        read_ahead_.drop(bytes.size());
        return WT_Result::Ok;
    }

    WT_Result peek_byte(std::uint8_t& byte) {
        WT_TRY(within_limit(1));
        if (read_ahead_.is_empty()) WT_TRY(fill(1));
        byte = read_ahead_.peek().front();
        return WT_Result::Ok;
    }

    /// Reads one byte; any but `expected` is `Corrupt_Data`.
    WT_Result expect_byte(char expected);

    /// Passes over bytes. Those not yet at hand are passed over at the next read, by seeking.
    void skip(std::size_t count) {
        const std::size_t held = std::min(count, read_ahead_.count());
        read_ahead_.drop(held);
        still_to_skip_ += count - held;
    }

    /// Puts bytes that were just read in front of what is read next.
    WT_Result unget(WT_Bytes bytes);
    WT_Result unget(std::uint8_t byte) { return unget({&byte, 1}); }

    /// How many bytes have been consumed, counting those of compressed blocks as they are read.
    std::uint64_t logical_position() const {
        return obtained_ + still_to_skip_ - read_ahead_.count();
    }

    /// Makes every read that would go past `end` `Corrupt_Data`, until the limit is lifted or the
    /// reader is reset. Passing over bytes is not limited.
    void set_limit(std::uint64_t end) { limit_ = end; }
    void lift_limit() { limit_.reset(); }
    std::optional<std::uint64_t> limit() const { return limit_; }

    /// The opcode of the marker of the block being read, or 0 between blocks.
    int decompression_kind() const { return decompression_kind_; }
    void set_decompression_kind(int kind) { decompression_kind_ = kind; }

    // Beneath the reads above, for decompressors and block access: the stream callbacks, with
    // pushed-back bytes standing in front of the stream's own.

    /// Gives bytes back to the stream that were taken from it with `read_raw`.
    WT_Result push_back_input(WT_Bytes bytes);
    WT_Result read_raw(std::span<std::uint8_t> buffer, std::size_t& delivered);
    WT_Result seek_raw(std::int64_t distance, std::int64_t& moved);
    WT_Result end_seek_raw();
    WT_Result tell_raw(std::int64_t& position);

protected:
    explicit WT_Byte_Reader(WT_Stream_File& file) : file_(file) {}
    ~WT_Byte_Reader() = default;

    /// Forgets everything that was read ahead or begun.
    void reset_byte_reader();

    const WT_Stream_File& file() const { return file_; }

private:
    WT_Result within_limit(std::size_t count) const {
        return limit_ && logical_position() + count > *limit_ ? WT_Result::Corrupt_Data
                                                              : WT_Result::Ok;
    }

    /// Makes `read_ahead_` hold at least `count` bytes.
    WT_Result fill(std::size_t count);

    /// Adds `count` bytes to `read_ahead_`, or more; `Partial_Read` when it could only add fewer.
    WT_Result decompressing_read(std::size_t count);

    /// Passes over some of `still_to_skip_`.
    WT_Result decompressing_seek();
    WT_Result decompress(std::size_t count);
    WT_Result end_compressed_block();

    WT_Stream_File& file_;
    WT_FIFO read_ahead_;
    WT_FIFO pushed_back_;
    std::uint64_t obtained_ = 0;
    std::size_t still_to_skip_ = 0;
    int decompression_kind_ = 0;
    std::optional<std::uint64_t> limit_;

    /// Outlives the compressed data until the block's '}' has been read.
    std::unique_ptr<WT_Decompressor> decompressor_;
};
