/*
 * Reads and writes a single yes or no as a number in an ASCII operand; the other forms of the
 * opcode are refused on reading.
 */
#include "w2d/metadata/plot_optimized.h"

#include "w2d/stream/stream_file.h"

WT_Result WT_Plot_Optimized::materialize(const WT_Opcode& opcode, WT_Stream_File& file) {
    if (!opcode.is_extended_ascii()) return WT_Result::Wrong_Opcode_Kind;

    WT_TRY(
        operand_.run([&] { return read_flag(file); }, [&] { return opcode.skip_operand(file); }));
    return complete();
}

WT_Result WT_Plot_Optimized::read_flag(WT_Stream_File& file) {
    std::int32_t number = 0;
    WT_TRY(file.read_ascii_integer(number));
    // Any number but zero counts as yes, so a 2 that is read is written back as 1.
    optimized_ = number != 0;
    return WT_Result::Ok;
}

WT_Result WT_Plot_Optimized::skip_operand(const WT_Opcode& opcode, WT_Stream_File& file) {
    return opcode.skip_ascii_operand(file);
}

WT_Result WT_Plot_Optimized::serialize(WT_Stream_File& file) const {
    WT_TRY(file.write_preamble());
    return file.write_ascii(WT_Line_Break::Plain, EXAO_SET_OPTIMIZED_FOR_PLOTTING,
                            optimized_ ? " 1)" : " 0)");
}
