/*
 * Reads and writes the line weight as one 32-bit integer, either as parenthesised text or as an
 * opcode byte with a binary value.
 */
#include "w2d/attributes/line_weight.h"

#include "w2d/stream/stream_file.h"

namespace {

// A lower target version gets text even when binary output is on: 36 gives text, 37 binary.
constexpr int kFirstBinaryVersion = 37;

}  // namespace

WT_Result WT_Line_Weight::materialize(const WT_Opcode& opcode, WT_Stream_File& file) {
    if (opcode.is_extended_ascii()) {
        WT_TRY(operand_.run([&] { return file.read_ascii_integer(weight_); },
                            [&] { return opcode.skip_operand(file); }));
    } else {
        if (opcode.byte() != SBBO_SET_LINE_WEIGHT) return WT_Result::Wrong_Opcode_Kind;
        WT_TRY(file.read_int32(weight_));
    }
    return complete();
}

WT_Result WT_Line_Weight::skip_operand(const WT_Opcode& opcode, WT_Stream_File& file) {
    if (!opcode.is_single_byte()) return opcode.skip_ascii_operand(file);

    // The binary operand has no closing mark, so the skip must match the four bytes that
    // `materialize` reads.
    file.skip(sizeof weight_);
    return WT_Result::Ok;
}

WT_Result WT_Line_Weight::serialize(WT_Stream_File& file) const {
    WT_TRY(file.write_preamble());

    if (file.options().binary_output && file.target_version() >= kFirstBinaryVersion) {
        return file.write_binary(SBBO_SET_LINE_WEIGHT, weight_);
    }
    return file.write_ascii(WT_Line_Break::Plain, EXAO_SET_LINE_WEIGHT, ' ', weight_, ')');
}
