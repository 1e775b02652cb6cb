/*
 * Reads, writes and acts on the opcode that opens a compressed block.
 */
#include "w2d/compression/compression_marker.h"

#include "w2d/stream/stream_file.h"

WT_Result WT_Compression_Marker::materialize(const WT_Opcode& opcode, WT_Stream_File&) {
    return opcode.is_extended_binary() ? complete() : WT_Result(WT_Result::Wrong_Opcode_Kind);
}

WT_Result WT_Compression_Marker::serialize(WT_Stream_File& file) const {
    WT_TRY(file.write_preamble());

    const bool zlib = file.target_version() >= WT_Version::kZlibCompression;
    const std::uint8_t kind = zlib ? EXBO_COMPRESSION : EXBO_COMPRESSION_LEGACY;
    // Seven bytes: the brace, four bytes of size left at 0, and the opcode in two bytes, low byte
    // first.
    const std::uint8_t marker[] = {'{', 0, 0, 0, 0, kind, 0};
    return file.write_raw(marker);
}

WT_Result WT_Compression_Marker::default_process(WT_Compression_Marker& marker,
                                                 WT_Stream_File& file) {
    // A kind other than 0 means that a block is already being decompressed, so a marker met inside
    // it is refused.
    if (file.decompression_kind() != 0) return WT_Result::Corrupt_Data;

    file.set_decompression_kind(marker.compression_kind_);
    return WT_Result::Ok;
}
