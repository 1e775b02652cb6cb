/*
 * Reads and writes the four pen pattern switches as numbers in an ASCII opcode; materialize
 * refuses any other kind.
 */
#include "w2d/attributes/penpat_options.h"

#include "w2d/stream/stream_file.h"

WT_Result WT_PenPat_Options::materialize(const WT_Opcode& opcode, WT_Stream_File& file) {
    if (!opcode.is_extended_ascii()) return WT_Result::Wrong_Opcode_Kind;

    // The count is a member, so a read that stopped at the third flag goes on there when called
    // again.
    for (; flags_read_ < flags_.size(); ++flags_read_) {
        std::int32_t flag = 0;
        WT_TRY(file.read_ascii_integer(flag));
        flags_[flags_read_] = flag != 0;
    }
    WT_TRY(opcode.skip_operand(file));
    flags_read_ = 0;
    return complete();
}

WT_Result WT_PenPat_Options::serialize(WT_Stream_File& file) const {
    WT_TRY(file.write_preamble());

    WT_TRY(file.write_ascii(WT_Line_Break::Plain, EXAO_PENPAT_OPTIONS, ' '));
    for (const bool flag : flags_) WT_TRY(file.write(flag ? "1 " : "0 "));
    return file.write(")");
}
