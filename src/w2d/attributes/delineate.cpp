/*
 * Keeps delineate and fill mutually exclusive in the tracked state, both when reading and when
 * writing. default_process switches the current fill off for a delineate that is on, and serialize
 * does the same after writing one. sync covers the change from on to off by writing the current
 * fill instead.
 */
#include "w2d/attributes/delineate.h"

#include <utility>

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

    // Off counts as written without an opcode of its own, though the preamble has already gone
    // out.
    if (!on_) return WT_Result::Ok;
    WT_TRY(file.options().binary_output
               ? file.write_binary_object(EXBO_DELINEATE)
               : file.write_ascii(WT_Line_Break::Plain, EXA0_DELINEATE, ')'));
    // As it does in a reader.
    WT_Fill& fill = file.current_attribute_state().fill();
    if (fill.fill()) {
        fill.set(false);
        // Without the mark, a desired fill that is still on could pass for one already written.
        file.desired_attribute_state().mark_changed(RenditionBit::Fill);
    }
    return WT_Result::Ok;
}

WT_Result WT_Delineate::sync(WT_Stream_File& file) const {
    // A reader of an older stream never has one.
    if (!has_form_at(file.target_version())) return WT_Result::Ok;

    const WT_Attribute_State& current = std::as_const(file).current_attribute_state();
    // The base handles each case except one: off is wanted while the current state is on.
    if (on_ || !current.delineate().delineate()) return WT_Attribute::sync(file);
    // There is no form that switches it off, but a fill ends it in a reader.
    const WT_Fill in_force = current.fill();
    return in_force.serialize(file);
}

WT_Result WT_Delineate::default_process(WT_Delineate& delineate, WT_Stream_File& file) {
    if (delineate.on_) file.current_attribute_state().fill().set(false);
    return WT_Attribute::default_process(delineate, file);
}
