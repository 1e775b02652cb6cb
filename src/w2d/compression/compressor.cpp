#include "w2d/compression/compressor.h"

#include "w2d/compression/zlib_compressor.h"
#include "w2d/compression/zlib_decompressor.h"
#include "w2d/stream/stream_file.h"

// PENDING: the legacy method.

std::unique_ptr<WT_Compressor> make_compressor(WT_Stream_File& file) {
    return std::make_unique<WT_Zlib_Compressor>(file);
}

std::unique_ptr<WT_Decompressor> make_decompressor(int, WT_Stream_File& file) {
    return std::make_unique<WT_Zlib_Decompressor>(file);
}
