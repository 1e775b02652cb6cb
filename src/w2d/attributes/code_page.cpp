/*
 * Reads and writes the code page number as an extended ASCII opcode, with a stage that lets a read
 * go on where it stopped.
 */
#include "w2d/attributes/code_page.h"

#include "w2d/stream/stream_file.h"

WT_Result WT_Code_Page::materialize(const WT_Opcode& opcode, WT_Stream_File& file) {
    if (!opcode.is_extended_ascii()) return WT_Result::Wrong_Opcode_Kind;

    // When the close failed last time, the number is already taken and must not be read twice.
    if (stage_ == Stage::Number) {
        WT_TRY(file.read_ascii_integer(code_page_));
        stage_ = Stage::Close;
    }
    WT_TRY(opcode.skip_operand(file));
    stage_ = Stage::Number;
    return complete();
}

WT_Result WT_Code_Page::skip_operand(const WT_Opcode& opcode, WT_Stream_File& file) {
    return opcode.skip_ascii_operand(file);
}

WT_Result WT_Code_Page::serialize(WT_Stream_File& file) const {
    WT_TRY(file.write_preamble());
    return file.write_ascii(WT_Line_Break::Plain, EXAO_SET_CODE_PAGE, ' ', code_page_, ')');
}
