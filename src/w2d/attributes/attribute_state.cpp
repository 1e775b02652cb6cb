#include "w2d/attributes/attribute_state.h"

#include <utility>

#include "w2d/stream/stream_file.h"

WT_Attribute& WT_Attribute_State::attribute(WT_Object::ID id) {
    switch (id) {
#define WT_CASE(Name, member, Bit) \
    case WT_Object::ID::Name: return member();
        WT_RENDITION_MEMBERS(WT_CASE)
#undef WT_CASE
        default: return drawing_settings_.attribute(id);
    }
}

WT_Result WT_Attribute_State::sync(WT_Stream_File& file, RenditionBit mask) {
    WT_TRY(drawing_settings_.sync(file));

    const auto asked = static_cast<std::uint32_t>(mask);
    changed_ &= ~(asked & ~static_cast<std::uint32_t>(RenditionBit::All));
    // Writing one attribute may mark another again, which is then synced too unless its turn has
    // passed.
    std::uint32_t done = 0;
    while (const std::uint32_t pending = changed_ & asked & ~done) {
        constexpr auto kDelineate = static_cast<std::uint32_t>(RenditionBit::Delineate);
        const std::uint32_t bit = (pending & kDelineate) != 0 ? kDelineate : pending & -pending;
        changed_ &= ~bit;
        done |= bit;

        const WT_Result result = bit == kDelineate ? sync_delineate(file, RenditionBit{pending})
                                                   : sync_member(file, RenditionBit{bit});
        if (result != WT_Result::Ok) {
            changed_ &= ~asked;
            return result;
        }
    }
    return WT_Result::Ok;
}

WT_Result WT_Attribute_State::sync_delineate(WT_Stream_File& file, RenditionBit pending) {
    const bool fill_pending = (pending | RenditionBit::Fill) == pending;
    const WT_Fill& fill_after =
        fill_pending ? fill_ : std::as_const(file).current_attribute_state().fill();
    if (!delineate_.delineate() || !fill_after.fill()) {
        return sync_member(file, RenditionBit::Delineate);
    }
    mark_changed(RenditionBit::Delineate);
    return WT_Result::Ok;
}

WT_Result WT_Attribute_State::sync_member(WT_Stream_File& file, RenditionBit bit) {
    // Of two attributes that share a bit the table has the newer first.
    const WT_Attribute* attribute = nullptr;
#define WT_MATCH(Name, member, Bit) \
    if (!attribute && bit == RenditionBit::Bit) attribute = &member##_;
    WT_RENDITION_MEMBERS(WT_MATCH)
#undef WT_MATCH

    if (attribute_url_.is_bound_to(attribute->object_id())) {
        const WT_Result flushed = attribute_url_.sync(file);
        attribute_url_.reset();
        WT_TRY(flushed);
    }
    if (file.target_version() < WT_Version::kMacros) {
        if (bit == RenditionBit::Macro_Size) attribute = &legacy_macro_size_;
        if (bit == RenditionBit::Macro_Index) attribute = &legacy_macro_index_;
    }
    return attribute->sync(file);
}
