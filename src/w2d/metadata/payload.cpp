/*
 * Reads and writes a counted run of bytes, raw in a binary operand and in hexadecimal in an ASCII
 * one, together with the character that closes the operand.
 */
#include "w2d/metadata/payload.h"

#include "w2d/stream/stream_file.h"

WT_Result WT_Payload::materialize(const WT_Opcode& opcode, WT_Stream_File& file) {
    const bool binary = opcode.is_extended_binary();
    const auto read_size = [&] {
        data_.clear();
        return binary ? file.read_int32(size_read_) : file.read_ascii_integer(size_read_);
    };
    const auto read_data = [&]() -> WT_Result {
        // A negative count has to stop here, since the cast would turn -1 into the largest
        // std::size_t.
        if (size_read_ < 0) return WT_Result::Corrupt_Data;
        const auto size = static_cast<std::size_t>(size_read_);
        return binary ? file.read_array(size, data_) : file.read_hex_bytes(size, data_);
    };
    return steps_.run(read_size, read_data, [&] { return opcode.finish_operand(file); });
}

WT_Result WT_Payload::serialize(WT_Stream_File& file) const {
    if (file.options().binary_output) {
        WT_TRY(file.write_int32(static_cast<std::int32_t>(data_.size())));
        return file.write_ascii(as_text(data_), '}');
    }
    // Three bytes give " 3 ", their dump and then " )".
    WT_TRY(file.write_ascii(' ', data_.size(), ' '));
    WT_TRY(file.write_hex_dump(data_));
    return file.write(" )");
}
