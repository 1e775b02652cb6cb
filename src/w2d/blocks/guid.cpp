/*
 * Reads and writes a 16-byte identifier in a binary and a text form. Reading fills value_ in
 * stream order through operand_, whose last step in both forms is the opcode's finish_operand;
 * writing puts the members out in that same order.
 */
#include "w2d/blocks/guid.h"

#include "w2d/stream/stream_file.h"

WT_Result WT_Guid::materialize(const WT_Opcode& opcode, WT_Stream_File& file) {
    if (!opcode.is_extended()) return WT_Result::Wrong_Opcode_Kind;

    const auto finish = [&] { return opcode.finish_operand(file); };
    if (opcode.is_extended_binary()) {
        WT_TRY(
            operand_.run([&] { return file.read_binary(value_.data1, value_.data2, value_.data3); },
                         [&] { return file.read(value_.data4); }, finish));
    } else {
        WT_TRY(operand_.run([&] { return file.read_ascii_unsigned(value_.data1); },
                            [&] { return file.read_ascii_uint16(value_.data2); },
                            [&] { return file.read_ascii_uint16(value_.data3); },
                            [&] { return read_hex_digits(file); }, finish));
    }
    return complete();
}

WT_Result WT_Guid::read_hex_digits(WT_Stream_File& file) {
    // The count is a member, so a call that left through WT_TRY goes on at the byte it could not
    // read.
    for (; hex_bytes_read_ < value_.data4.size(); ++hex_bytes_read_) {
        WT_TRY(file.read_hex_byte(value_.data4[hex_bytes_read_]));
    }
    // Without this, the next text operand read into this object would skip its digits.
    hex_bytes_read_ = 0;
    return WT_Result::Ok;
}

WT_Result WT_Guid::serialize(WT_Stream_File& file) const {
    WT_TRY(file.dump_delayed_drawable());
    if (file.options().binary_output) {
        // data4 is passed as one 64-bit integer, taken as little-endian so that a little-endian
        // write puts its bytes back in their order.
        return file.write_binary_object(WD_EXBO_GUID, value_.data1, value_.data2, value_.data3,
                                        from_little_endian<std::uint64_t>(value_.data4.data()));
    }
    WT_TRY(file.write_ascii(WT_Line_Break::Indented, EXAO_GUID, ' ', value_.data1, ' ',
                            value_.data2, ' ', value_.data3, ' '));
    WT_TRY(file.write_hex_dump(value_.data4));
    return file.write(" )");
}
