/*
 * Keeps an extended opcode byte for byte: reading gathers the token and then the operand into one
 * buffer, and writing sends that buffer out unchanged.
 */
#include "w2d/stream/unknown.h"

#include "w2d/stream/stream_file.h"

WT_Result WT_Unknown::materialize(const WT_Opcode& opcode, WT_Stream_File& file) {
    if (!opcode.is_extended()) return WT_Result::Wrong_Opcode_Kind;

    // The token goes in only while the buffer is empty, so that another call after a failed read
    // does not add it twice.
    if (data_.empty()) data_.assign(opcode.token().begin(), opcode.token().end());
    WT_TRY(opcode.is_extended_ascii() ? file.skip_past_matching_paren(opcode.prior_depth(), &data_)
                                      : read_binary_operand(opcode, file));
    return complete();
}

WT_Result WT_Unknown::read_binary_operand(const WT_Opcode& opcode, WT_Stream_File& file) {
    const std::int32_t size = opcode.binary_size();
    if (size == 0) return WT_Result::Unknown_Extended_Opcode;
    if (size < WT_Opcode::kBinaryFrameSize) return WT_Result::Corrupt_Data;

    WT_Bytes rest;
    // Takes off the part of the size that the token has already supplied.
    WT_TRY(
        file.read_view(static_cast<std::size_t>(size) - sizeof(WT_Extended_Binary_Opcode), rest));
    data_.insert(data_.end(), rest.begin(), rest.end());
    return WT_Result::Ok;
}

WT_Result WT_Unknown::serialize(WT_Stream_File& file) const {
    WT_TRY(file.dump_delayed_drawable());
    if (data_.empty()) return WT_Result::Ok;

    // Compression goes back to its former setting when the write returns.
    const WT_Scoped_Setting uncompressed(file.options().compress_output, false);
    return file.write(data_);
}
