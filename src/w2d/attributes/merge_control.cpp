/*
 * Converts the merge mode between its number and a quoted word, by way of a name table.
 */
#include "w2d/attributes/merge_control.h"

#include "w2d/attributes/name_table.h"
#include "w2d/stream/stream_file.h"

namespace {

constexpr std::string_view kNames[] = {"opaque", "merge", "transparent"};
// Counting starts at `Opaque`, 309, so "merge" at place 1 gives 310. The names must therefore keep
// the order of the mode values, without gaps.
constexpr WT_Name_Table kModes(kNames, WT_Merge_Control::Opaque);

}  // namespace

WT_Result WT_Merge_Control::materialize(const WT_Opcode& opcode, WT_Stream_File& file) {
    if (!opcode.is_extended_ascii()) return WT_Result::Wrong_Opcode_Kind;

    WT_TRY(
        operand_.run([&] { return read_mode(file); }, [&] { return opcode.skip_operand(file); }));
    return complete();
}

WT_Result WT_Merge_Control::read_mode(WT_Stream_File& file) {
    std::optional<std::int32_t> mode;
    WT_TRY(kModes.read(file, mode, WT_Opcode::kMaxTokenSize));
    // The cast can only yield a declared mode, because the table gives no number outside 309 to
    // 311.
    if (mode) mode_ = Mode{*mode};
    return WT_Result::Ok;
}

WT_Result WT_Merge_Control::skip_operand(const WT_Opcode& opcode, WT_Stream_File& file) {
    return opcode.skip_ascii_operand(file);
}

WT_Result WT_Merge_Control::serialize(WT_Stream_File& file) const {
    WT_TRY(file.write_preamble());

    WT_TRY(file.write_ascii(WT_Line_Break::Plain, EXAO_SET_MERGE_CONTROL, ' '));
    if (const auto name = kModes.name_of(mode_)) WT_TRY(file.write_ascii(WT_Quoted{*name}));
    return file.write(")");
}
