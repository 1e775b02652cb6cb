/*
 * Reads and writes the contrast colour in a binary and an ASCII form, chosen by the opcode kind
 * when reading and by the file's options when writing.
 */
#include "w2d/attributes/contrast_color.h"

#include "w2d/stream/stream_file.h"

WT_Result WT_Contrast_Color::materialize(const WT_Opcode& opcode, WT_Stream_File& file) {
    if (!opcode.is_extended()) return WT_Result::Wrong_Opcode_Kind;

    // The colour is read before the operand is finished, and complete() is reached only when both
    // steps succeed.
    WT_TRY(operand_.run(
        [&] {
            return opcode.is_extended_binary() ? file.read_rgba(color_)
                                               : file.read_ascii_rgba(color_);
        },
        [&] { return opcode.finish_operand(file); }));
    return complete();
}

WT_Result WT_Contrast_Color::serialize(WT_Stream_File& file) const {
    WT_TRY(file.write_preamble());
    if (file.options().binary_output) {
        WT_TRY(file.write_binary_opcode(EXBO_SET_CONTRAST_COLOR, sizeof color_));
        WT_TRY(file.write_rgba(color_));
        return file.write("}");
    }
    return file.write_ascii(WT_Line_Break::Plain, EXAO_SET_CONTRAST_COLOR, ' ', color_, ')');
}
