#pragma once

#include <array>

#include <zlib.h>

#include "w2d/compression/compressor.h"

/// Inflates one compressed block of a stream.
///
/// Input comes from the file's read callback. Bytes taken past the end of the block are
/// handed back to the file, which must outlive this object.
class WT_Zlib_Decompressor final : public WT_Decompressor {
public:
    explicit WT_Zlib_Decompressor(WT_Stream_File& file) : file_(file) {}
    WT_Zlib_Decompressor(const WT_Zlib_Decompressor&) = delete;
    WT_Zlib_Decompressor& operator=(const WT_Zlib_Decompressor&) = delete;
    ~WT_Zlib_Decompressor() override { inflateEnd(&stream_); }

    WT_Result start() override;
    WT_Result decompress(std::size_t count, std::span<std::uint8_t> buffer,
                         std::size_t& produced) override;

private:
    WT_Result refill();
    void claim_our_dictionary(std::span<std::uint8_t> input);

    /// Gives `Ok` as long as the data goes on.
    WT_Result inflate_input();

    WT_Stream_File& file_;
    z_stream stream_{};
    std::array<std::uint8_t, 512> input_{};

    /// The end of the data, or what is wrong with it, once it has been met.
    WT_Result outcome_;
    bool needs_input_ = true;
    bool has_dictionary_ = false;
    std::size_t header_bytes_seen_ = 0;
};
