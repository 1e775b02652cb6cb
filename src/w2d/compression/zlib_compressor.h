#pragma once

#include <array>

#include <zlib.h>

#include "w2d/compression/compressor.h"

/// Deflates one compressed block against the preset dictionary.
class WT_Zlib_Compressor final : public WT_Compressor {
public:
    explicit WT_Zlib_Compressor(WT_Stream_File& file) : file_(file) {}
    WT_Zlib_Compressor(const WT_Zlib_Compressor&) = delete;
    WT_Zlib_Compressor& operator=(const WT_Zlib_Compressor&) = delete;
    ~WT_Zlib_Compressor() override { deflateEnd(&stream_); }

    WT_Result start() override;
    bool is_compression_started() const override { return started_; }
    WT_Result compress(WT_Bytes bytes) override;
    WT_Result stop() override;

private:
    WT_Result deflate_input(int flush);

    WT_Stream_File& file_;
    z_stream stream_{};
    bool started_ = false;
    WT_Result failure_;

    /// Operands come a few bytes at a time, and zlib is slow to take them so.
    std::array<std::uint8_t, 16 * 1024> input_{};
    std::size_t input_size_ = 0;
    std::array<std::uint8_t, 8192> output_{};
};
