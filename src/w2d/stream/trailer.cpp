/*
 * Reads and writes the marker that closes a stream; it holds no data, so reading only skips its
 * operand.
 */
#include "w2d/stream/trailer.h"

#include "w2d/stream/stream_file.h"

WT_Result WT_End_Of_DWF::materialize(const WT_Opcode& opcode, WT_Stream_File& file) {
    WT_TRY(opcode.skip_operand(file));
    return complete();
}

WT_Result WT_End_Of_DWF::serialize(WT_Stream_File& file) const {
    WT_TRY(file.write_preamble());
    return file.write_ascii(WT_Line_Break::Plain, EXAO_DEFINE_END_OF_DWF, ")\r\n");
}
