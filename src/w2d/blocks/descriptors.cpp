/*
 * Reads and writes the one-bit descriptors through a single template, with `Kind` supplying the
 * values, names, token and opcode. Binary carries the number and ASCII the padded name, and
 * `name_of` links the two by using the position of the set bit as an index into `kNames`.
 */
#include "w2d/blocks/descriptors.h"

#include <bit>

#include "w2d/attributes/name_table.h"
#include "w2d/stream/stream_file.h"

// `Align_Top` is 4, whose only bit is at position 2, and gives the third name. Zero and 3 fail the
// single-bit test, and 2048 gives position 11, past the eleven alignment names.
template <class Kind>
std::string_view WT_Descriptor<Kind>::name_of(Value value) {
    const auto bits = static_cast<unsigned>(value);
    const auto position = static_cast<std::size_t>(std::countr_zero(bits));
    const bool known = std::has_single_bit(bits) && position < std::size(Kind::kNames);
    return known ? Kind::kNames[position] : std::string_view();
}

template <class Kind>
WT_Result WT_Descriptor<Kind>::materialize(const WT_Opcode& opcode, WT_Stream_File& file) {
    if (!opcode.is_extended()) return WT_Result::Wrong_Opcode_Kind;

    WT_TRY(operand_.run(
        [&] { return opcode.is_extended_binary() ? read_number(file) : read_name(file); },
        [&] { return opcode.finish_operand(file); }));
    return this->complete();
}

template <class Kind>
WT_Result WT_Descriptor<Kind>::read_number(WT_Stream_File& file) {
    Value number{};
    WT_TRY(file.read_binary(number));
    // Checked before it is stored, so a rejected number leaves the earlier value in place.
    if (name_of(number).empty()) return WT_Result::Not_Supported;

    value_ = number;
    return WT_Result::Ok;
}

template <class Kind>
WT_Result WT_Descriptor<Kind>::read_name(WT_Stream_File& file) {
    std::optional<std::int32_t> bit;
    WT_TRY(WT_Name_Table(Kind::kNames).read(file, bit, WT_Opcode::kMaxTokenSize));
    // The table yields an index, which the shift turns back into a value: index 3 becomes 8. An
    // unknown block meaning leaves `value_` unchanged.
    if (bit) value_ = static_cast<Value>(1 << *bit);
    return bit || std::is_same_v<Kind, WT_Block_Meaning_Kind> ? WT_Result::Ok
                                                              : WT_Result::Not_Supported;
}

template <class Kind>
WT_Result WT_Descriptor<Kind>::serialize(WT_Stream_File& file) const {
    WT_TRY(file.dump_delayed_drawable());
    if (file.options().binary_output) return file.write_binary_object(Kind::kOpcode, value_);

    WT_TRY(file.write_ascii(WT_Line_Break::Indented, Kind::kToken, ' '));
    const std::string_view name = name_of(value_);
    if (!name.empty()) return file.write_ascii(WT_Quoted{name}, ')');
    if (std::is_same_v<Kind, WT_Alignment_Kind>) return WT_Result::Not_Supported;
    return file.write(")");
}

// The member templates are defined in this source file, so each kind that other sources use has to
// be instantiated here or it will not link.
template class WT_Descriptor<WT_Block_Meaning_Kind>;
template class WT_Descriptor<WT_Encryption_Kind>;
template class WT_Descriptor<WT_Orientation_Kind>;
template class WT_Descriptor<WT_Alignment_Kind>;
