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
    const std::uint32_t due = changed_ & asked & static_cast<std::uint32_t>(RenditionBit::All);
    // What is due is unmarked before anything is written, so a failure leaves it unmarked.
    changed_ &= ~asked;

    // Writing one attribute may mark another, whose value in a reader it has changed. That one is
    // synced in this call too, after the attribute that marked it even where it comes earlier in
    // the order; only one already synced in this call stays marked for the next. A failure leaves
    // such marks in place.
    std::uint32_t done = 0;
    while (const std::uint32_t pending = (due | (changed_ & asked)) & ~done) {
        const std::uint32_t bit = pending & -pending;
        changed_ &= ~bit;
        done |= bit;
        WT_TRY(sync_member(file, RenditionBit{bit}));
    }
    return WT_Result::Ok;
}

bool WT_Attribute_State::holds_back(const WT_Stream_File& file, RenditionBit bit) const {
    // A reader would switch the fill off, and take the shape for an outline.
    return bit == RenditionBit::Delineate && delineate_.delineate() &&
           file.current_attribute_state().fill().fill();
}

WT_Result WT_Attribute_State::sync_member(WT_Stream_File& file, RenditionBit bit) {
    // Of two attributes that share a bit the table has the newer first.
    const WT_Attribute* attribute = nullptr;
#define WT_MATCH(Name, member, Bit) \
    if (!attribute && bit == RenditionBit::Bit) attribute = &member##_;
    WT_RENDITION_MEMBERS(WT_MATCH)
#undef WT_MATCH

    if (holds_back(file, bit)) {
        mark_changed(bit);
        return WT_Result::Ok;
    }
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
