/*
 * Reads and writes a file time as two unsigned 32-bit halves, the low one first in both binary and
 * ASCII. `serialize` adds the preamble and leaves the rest to `serialize_nested`, which can also
 * be called alone where no preamble is wanted.
 */
#include "w2d/blocks/file_time.h"

#include "w2d/stream/stream_file.h"

WT_Result WT_FileTime::materialize(const WT_Opcode& opcode, WT_Stream_File& file) {
    if (!opcode.is_extended()) return WT_Result::Wrong_Opcode_Kind;

    const auto read = [&](std::uint32_t& half) {
        return opcode.is_extended_binary() ? file.read_binary(half)
                                           : file.read_ascii_unsigned(half);
    };
    // Each half is a step of its own, so the order of the steps fixes which half receives which
    // number. It has to match the order in `serialize_nested`.
    WT_TRY(operand_.run([&] { return read(low_); }, [&] { return read(high_); },
                        [&] { return opcode.finish_operand(file); }));
    return complete();
}

WT_Result WT_FileTime::serialize(WT_Stream_File& file) const {
    WT_TRY(file.write_preamble());
    return serialize_nested(file);
}

WT_Result WT_FileTime::serialize_nested(WT_Stream_File& file) const {
    if (file.options().binary_output) {
        return file.write_binary_object(WD_EXBO_FILETIME, low_, high_);
    }
    WT_TRY(file.write_ascii(WT_Line_Break::Indented, EXAO_FILETIME, ' '));
    WT_TRY(file.write_padded_ascii_unsigned(low_));
    WT_TRY(file.write(" "));
    WT_TRY(file.write_padded_ascii_unsigned(high_));
    return file.write(")");
}
