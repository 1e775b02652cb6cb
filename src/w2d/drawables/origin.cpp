/*
 * Reads and writes the origin, and keeps the file's last point in step with it. Processing,
 * skipping and, by default, writing all set that point, because later relative coordinates count
 * from it.
 */
#include "w2d/drawables/origin.h"

#include "w2d/stream/stream_file.h"

WT_Result WT_Origin::materialize(const WT_Opcode& opcode, WT_Stream_File& file) {
    if (!opcode.is_single_byte()) return WT_Result::Wrong_Opcode_Kind;

    WT_TRY(file.read_binary(origin_));
    return complete();
}

WT_Result WT_Origin::skip_operand(const WT_Opcode& opcode, WT_Stream_File& file) {
    WT_TRY(materialize(opcode, file));
    return default_process(*this, file);
}

WT_Result WT_Origin::serialize(WT_Stream_File& file, bool update_last_point) const {
    WT_TRY(file.write_preamble());
    WT_TRY(file.write_binary(SBBO_SET_ORIGIN_32, origin_));
    // With false, the file's last point stays as it was and the caller has to account for the
    // move.
    if (update_last_point) file.set_last_point(origin_);
    return WT_Result::Ok;
}

WT_Result WT_Origin::default_process(WT_Origin& origin, WT_Stream_File& file) {
    file.set_last_point(origin.origin_);
    return WT_Result::Ok;
}
