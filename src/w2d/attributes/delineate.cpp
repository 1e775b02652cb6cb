#include "w2d/attributes/delineate.h"

#include "w2d/attributes/attribute_state.h"
#include "w2d/stream/stream_file.h"

namespace {

constexpr int kFirstVersion = WT_Version::kMacros;

}  // namespace

WT_Result WT_Delineate::materialize(const WT_Opcode& opcode, WT_Stream_File& file) {
    if (!opcode.is_extended()) return WT_Result::Wrong_Opcode_Kind;

    WT_TRY(opcode.expect_close(file));
    on_ = true;
    return complete();
}

bool WT_Delineate::has_form_at(int version) const {
    return version >= kFirstVersion;
}

WT_Result WT_Delineate::serialize(WT_Stream_File& file) const {
    if (!has_form_at(file.target_version())) return WT_Result::Not_Applicable;
    WT_TRY(file.write_preamble());

    if (!on_) return WT_Result::Ok;
    if (file.options().binary_output) return file.write_binary_object(EXBO_DELINEATE);
    return file.write_ascii(WT_Line_Break::Plain, EXA0_DELINEATE, ')');
}

WT_Result WT_Delineate::sync(WT_Stream_File& file) const {
    return on_ ? WT_Attribute::sync(file) : WT_Result();
}

WT_Result WT_Delineate::default_process(WT_Delineate& delineate, WT_Stream_File& file) {
    if (delineate.on_) file.current_attribute_state().fill().set(false);
    return WT_Attribute::default_process(delineate, file);
}
