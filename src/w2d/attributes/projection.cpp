/*
 * Reads and writes the projection mode as a name in an ASCII opcode, with one name table for both
 * directions.
 */
#include "w2d/attributes/projection.h"

#include "w2d/attributes/name_table.h"
#include "w2d/stream/stream_file.h"

namespace {

// In the order of Mode: Chop is 2, so its name stands at place 2, counted from 0.
constexpr std::string_view kNames[] = {"normal", "stretch", "chop"};
constexpr WT_Name_Table kModes(kNames);

}  // namespace

WT_Result WT_Projection::materialize(const WT_Opcode& opcode, WT_Stream_File& file) {
    if (!opcode.is_extended_ascii()) return WT_Result::Wrong_Opcode_Kind;

    WT_TRY(operand_.run([&] { return kModes.read_known(file, mode_); },
                        [&] { return opcode.skip_operand(file); }));
    return complete();
}

WT_Result WT_Projection::skip_operand(const WT_Opcode& opcode, WT_Stream_File& file) {
    return opcode.skip_ascii_operand(file);
}

WT_Result WT_Projection::serialize(WT_Stream_File& file) const {
    const auto name = kModes.name_of(mode_);
    if (!name) return WT_Result::Not_Supported;

    WT_TRY(file.write_preamble());
    return file.write_ascii(EXAO_SET_PROJECTION, ' ', *name, ')');
}
