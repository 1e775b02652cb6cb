/*
 * Reads and writes two names in a row, in ASCII form only; reading ends by skipping whatever
 * follows the second name up to the close.
 */
#include "w2d/text/font_extension.h"

#include "w2d/stream/stream_file.h"

WT_Result WT_Font_Extension::materialize(const WT_Opcode& opcode, WT_Stream_File& file) {
    if (!opcode.is_extended_ascii()) return WT_Result::Wrong_Opcode_Kind;

    WT_TRY(operand_.run([&] { return first_name_.materialize(file); },
                        [&] { return second_name_.materialize(file); },
                        [&] { return opcode.skip_operand(file); }));
    return complete();
}

WT_Result WT_Font_Extension::serialize(WT_Stream_File& file) const {
    // Both names are tested before anything is written, so a refusal leaves no half-written
    // opcode.
    if (!first_name_.is_writable() || !second_name_.is_writable()) return WT_Result::Not_Supported;
    WT_TRY(file.write_preamble());
    WT_TRY(file.write_ascii(WT_Line_Break::Plain, EXAO_SET_FONT_EXTENSION, ' '));
    WT_TRY(first_name_.serialize(file, true));
    WT_TRY(file.write(" "));
    WT_TRY(second_name_.serialize(file, true));
    return file.write(")");
}
