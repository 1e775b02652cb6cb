/*
 * Picks the compression method, by the target version when writing and by the marker's opcode when
 * reading.
 */
#include "w2d/compression/compressor.h"

#include "w2d/compression/legacy_compressor.h"
#include "w2d/compression/legacy_decompressor.h"
#include "w2d/compression/zlib_compressor.h"
#include "w2d/compression/zlib_decompressor.h"
#include "w2d/stream/stream_file.h"

std::unique_ptr<WT_Compressor> make_compressor(WT_Stream_File& file) {
    if (file.target_version() < WT_Version::kZlibCompression) {
        return std::make_unique<WT_Legacy_Compressor>(file);
    }
    return std::make_unique<WT_Zlib_Compressor>(file);
}

std::unique_ptr<WT_Decompressor> make_decompressor(int kind, WT_Stream_File& file) {
    // Whatever is not EXBO_COMPRESSION gets the legacy method, so an unknown kind is not reported
    // here.
    if (kind != EXBO_COMPRESSION) return std::make_unique<WT_Legacy_Decompressor>(file);
    return std::make_unique<WT_Zlib_Decompressor>(file);
}
