#pragma once

#include <memory>

#include "w2d/stream/bytes.h"
#include "w2d/stream/result.h"

class WT_Stream_File;

/// Writes one compressed block, with the file's `write_raw`. It is of no use after a failure.
class WT_Compressor {
public:
    virtual ~WT_Compressor() = default;

    /// Writes the marker that opens the block.
    virtual WT_Result start() = 0;
    virtual bool is_compression_started() const = 0;
    virtual WT_Result compress(WT_Bytes bytes) = 0;

    /// Writes what is still held, and the block's '}'.
    virtual WT_Result stop() = 0;
};

/// Reads the data of one compressed block, with the file's `read_raw`. The '}' after the data is
/// left in the stream.
class WT_Decompressor {
public:
    virtual ~WT_Decompressor() = default;

    virtual WT_Result start() = 0;

    /// Produces `count` bytes into `buffer`, and more if they fit and need no further input.
    ///
    /// Fewer, with `Ok` or `Partial_Read`, means that input ran short. The end of the data
    /// (`Decompression_Ended`) and a failure are told only when they keep it from producing `count`
    /// bytes. Whatever the result, `produced` bytes are good.
    virtual WT_Result decompress(std::size_t count, std::span<std::uint8_t> buffer,
                                 std::size_t& produced) = 0;
};

/// The compressor for the file's target version. The file must outlive it.
std::unique_ptr<WT_Compressor> make_compressor(WT_Stream_File& file);

/// The decompressor for a marker's opcode. The file must outlive it.
std::unique_ptr<WT_Decompressor> make_decompressor(int kind, WT_Stream_File& file);
