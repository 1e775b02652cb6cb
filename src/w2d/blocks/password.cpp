/*
 * Reads and writes a field of 32 bytes, bare in the binary form and between single quotes in the
 * text form.
 */
#include "w2d/blocks/password.h"

#include "w2d/stream/stream_file.h"

WT_Result WT_Password::materialize(const WT_Opcode& opcode, WT_Stream_File& file) {
    if (!opcode.is_extended()) return WT_Result::Wrong_Opcode_Kind;

    const bool ascii = opcode.is_extended_ascii();
    const auto read_quote = [&] { return ascii ? file.expect_byte('\'') : WT_Result(); };
    // In the binary form the steps for white space and quotes succeed without reading, so both
    // forms share one sequence. The field is read by its length, so a quote within it is data.
    WT_TRY(operand_.run([&] { return ascii ? file.skip_white_space() : WT_Result(); }, read_quote,
                        [&] { return file.read(field_); }, read_quote,
                        [&] { return opcode.finish_operand(file); }));
    return complete();
}

WT_Result WT_Password::serialize(WT_Stream_File& file) const {
    WT_TRY(file.dump_delayed_drawable());

    // What follows a leading zero is dropped from the output: 0, 65, 66 goes out as 32 zeros,
    // while field_ keeps its bytes.
    const Field field = field_.front() == 0 ? Field{} : field_;
    if (!file.options().binary_output) {
        return file.write_ascii(WT_Line_Break::Indented, EXAO_PASSWORD, " '", as_text(field), "')");
    }
    WT_TRY(file.write_binary_opcode(WD_EXBO_PASSWORD, field.size()));
    return file.write_ascii(as_text(field), '}');
}
