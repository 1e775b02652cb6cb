/*
 * Reads and writes visibility and fill as single-byte opcodes, both through a pair that holds the
 * byte for on and the byte for off. Fill also ends a delineate in the current rendition, in
 * default_process when it is read and in serialize when it is written, so that the writer's record
 * keeps in step with a reader's.
 */
#include "w2d/attributes/switches.h"

#include "w2d/attributes/attribute_state.h"
#include "w2d/stream/stream_file.h"

namespace {

/// A switch has no operand: its opcode is its value.
struct Switch_Opcodes {
    WT_Single_Byte_Opcode on;
    WT_Single_Byte_Opcode off;

    WT_Result read(const WT_Opcode& opcode, bool& value) const {
        // A foreign byte is refused before value is touched, so the attribute keeps its old
        // setting.
        if (opcode.byte() != on && opcode.byte() != off) return WT_Result::Wrong_Opcode_Kind;
        value = opcode.byte() == on;
        return WT_Result::Ok;
    }

    WT_Result write(WT_Stream_File& file, bool value) const {
        WT_TRY(file.write_preamble());
        return file.write_ascii(WT_Line_Break::Plain, value ? on : off);
    }
};

constexpr Switch_Opcodes kVisibility{SBAO_SET_VISIBILITY_ON, SBAO_SET_VISIBILITY_OFF};
constexpr Switch_Opcodes kFill{SBAO_SET_FILL_ON, SBAO_SET_FILL_OFF};

}  // namespace

WT_Result WT_Visibility::materialize(const WT_Opcode& opcode, WT_Stream_File&) {
    WT_TRY(kVisibility.read(opcode, visible_));
    return complete();
}

WT_Result WT_Visibility::serialize(WT_Stream_File& file) const {
    return kVisibility.write(file, visible_);
}

WT_Result WT_Fill::materialize(const WT_Opcode& opcode, WT_Stream_File&) {
    WT_TRY(kFill.read(opcode, fill_));
    return complete();
}

WT_Result WT_Fill::serialize(WT_Stream_File& file) const {
    WT_TRY(kFill.write(file, fill_));
    // As it does in a reader.
    WT_Delineate& delineate = file.current_attribute_state().delineate();
    if (delineate.delineate()) {
        delineate.set(false);
        // Has the delineate looked at again. Its bit, 25, is above Fill's, 1, so a sync from the
        // lowest bit up meets it after the fill.
        file.desired_attribute_state().mark_changed(RenditionBit::Delineate);
    }
    return WT_Result::Ok;
}

WT_Result WT_Fill::default_process(WT_Fill& fill, WT_Stream_File& file) {
    file.current_attribute_state().delineate().set(false);
    return WT_Attribute::default_process(fill, file);
}
