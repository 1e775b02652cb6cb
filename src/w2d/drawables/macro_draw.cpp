/*
 * Reads, merges and writes lists of macro positions for two classes that share their opcodes but
 * serve different versions; for a given target version exactly one of them has a form. serialize
 * syncs the attributes and hands the object to merge_or_delay_drawable. A held object can then
 * grow through merge, and dump writes its points.
 */
#include "w2d/drawables/macro_draw.h"

#include "w2d/attributes/attribute_state.h"
#include "w2d/drawables/attribute_sets.h"

namespace {

constexpr WT_Point_Set_Opcodes kOpcodes{SBAO_DRAW_MACRO_DRAW,
                                        {SBBO_DRAW_MACRO_DRAW_16R, SBBO_DRAW_MACRO_DRAW_32R}};

}  // namespace

WT_Result WT_Macro_Draw_Base::materialize(const WT_Opcode& opcode, WT_Stream_File& file) {
    WT_TRY(materialize_points(opcode, file, kOpcodes));
    return complete();
}

WT_Result WT_Macro_Draw_Base::dump(WT_Stream_File& file) const {
    return serialize_points(file, kOpcodes);
}

// The cast is unchecked, so the other drawable must also be a WT_Macro_Draw_Base. With 0 shared
// points nothing has to match: {A, B} and {C} become {A, B, C}. Only a differing transform state
// refuses the join.
bool WT_Macro_Draw_Base::merge(const WT_Drawable& other) {
    const auto& next = static_cast<const WT_Macro_Draw_Base&>(other);
    return is_alike(next) && try_join(next.points(), {Join::Back, Join::Forward}, 0);
}

bool WT_Macro_Draw::has_form_at(int version) const {
    return version >= WT_Version::kMacros;
}

WT_Result WT_Macro_Draw::serialize(WT_Stream_File& file) const {
    if (!has_form_at(file.target_version()) || count() == 0) {
        return WT_Result::Not_Applicable;
    }
    file.desired_attribute_state().macro_size();  // marks it as changed

    // The objects of a macro may depend on any attribute.
    WT_TRY(file.sync(RenditionBit::All));
    return file.merge_or_delay_drawable(*this);
}

bool WT_Legacy_Macro_Draw::has_form_at(int version) const {
    return version < WT_Version::kMacros;
}

WT_Result WT_Legacy_Macro_Draw::serialize(WT_Stream_File& file) const {
    if (!has_form_at(file.target_version()) || count() == 0) {
        return WT_Result::Not_Applicable;
    }
    RenditionBit mask = kPlacementAttributes | RenditionBit::Color | RenditionBit::Macro_Size |
                        RenditionBit::Pen_Pattern;
    // The macro index is synced only when the legacy macro size is above 0.
    if (file.desired_attribute_state().legacy_macro_size().size() > 0) {
        mask |= RenditionBit::Macro_Index;
    }
    WT_TRY(file.sync(mask));
    return file.merge_or_delay_drawable(*this);
}
