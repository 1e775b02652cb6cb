/*
 * Reads and writes the size and index of a macro, where the current and the legacy class of each
 * share their opcodes. A single version test tells which class belongs to a target version, and
 * the classes consult it before they write.
 */
#include "w2d/attributes/macro_attributes.h"

#include "w2d/stream/stream_file.h"

namespace {

// The comparison is strict, so a target version equal to `kMacros` already belongs to the current
// classes.
bool writes_legacy_macros(int version) {
    return version < WT_Version::kMacros;
}

}  // namespace

WT_Result WT_Macro_Size_Base::materialize(const WT_Opcode& opcode, WT_Stream_File& file) {
    switch (opcode.byte()) {
        case SBBO_SET_MACRO_SIZE: WT_TRY(file.read_int32(size_)); break;
        case SBAO_SET_MACRO_SIZE: WT_TRY(file.read_ascii_integer(size_)); break;
        default: return WT_Result::Wrong_Opcode_Kind;
    }
    return complete();
}

WT_Result WT_Macro_Size_Base::serialize(WT_Stream_File& file) const {
    WT_TRY(file.write_preamble());

    if (file.options().binary_output) return file.write_binary(SBBO_SET_MACRO_SIZE, size_);
    // This opcode opens no parenthesis, so none is written after the number.
    return file.write_ascii(WT_Line_Break::Plain, SBAO_SET_MACRO_SIZE, ' ', size_);
}

bool WT_Macro_Size::has_form_at(int version) const {
    return !writes_legacy_macros(version);
}

WT_Result WT_Macro_Size::serialize(WT_Stream_File& file) const {
    if (!has_form_at(file.target_version())) return WT_Result::Not_Applicable;
    return WT_Macro_Size_Base::serialize(file);
}

WT_Result WT_Legacy_Macro_Size::sync(WT_Stream_File& file) const {
    if (!writes_legacy_macros(file.target_version())) return WT_Result::Not_Applicable;
    return WT_Attribute::sync(file);
}

WT_Result WT_Macro_Index_Base::materialize(const WT_Opcode& opcode, WT_Stream_File& file) {
    if (opcode.byte() != SBAO_SET_MACRO_INDEX) return WT_Result::Wrong_Opcode_Kind;

    WT_TRY(file.read_ascii_integer(index_));
    return complete();
}

bool WT_Macro_Index_Base::has_form_at(int version) const {
    // Compares the object's own class with the one that the version calls for, so exactly one of
    // the two index classes has a form at a given version.
    return object_id() ==
           (writes_legacy_macros(version) ? ID::Legacy_Macro_Index : ID::Macro_Index);
}

WT_Result WT_Macro_Index_Base::serialize(WT_Stream_File& file) const {
    // Tested ahead of the preamble, so that the class that does not apply causes no output.
    if (!has_form_at(file.target_version())) return WT_Result::Not_Applicable;

    WT_TRY(file.write_preamble());
    return file.write_ascii(WT_Line_Break::Indented, SBAO_SET_MACRO_INDEX, ' ', index_);
}
