#pragma once

#include <cstdint>
#include <type_traits>

#include "w2d/attributes/code_page.h"
#include "w2d/attributes/color.h"
#include "w2d/attributes/color_map.h"
#include "w2d/attributes/contrast_color.h"
#include "w2d/attributes/dash_pattern.h"
#include "w2d/attributes/delineate.h"
#include "w2d/attributes/fill_pattern.h"
#include "w2d/attributes/layer.h"
#include "w2d/attributes/line_pattern.h"
#include "w2d/attributes/line_style.h"
#include "w2d/attributes/line_weight.h"
#include "w2d/attributes/macro_attributes.h"
#include "w2d/attributes/merge_control.h"
#include "w2d/attributes/object_node.h"
#include "w2d/attributes/pen_pattern.h"
#include "w2d/attributes/projection.h"
#include "w2d/attributes/rendition_bits.h"
#include "w2d/attributes/switches.h"
#include "w2d/attributes/url.h"
#include "w2d/attributes/url_list.h"
#include "w2d/attributes/user_fill_pattern.h"
#include "w2d/attributes/user_hatch_pattern.h"
#include "w2d/blocks/block_ref.h"
#include "w2d/metadata/drawing_metadata.h"
#include "w2d/metadata/drawing_settings.h"
#include "w2d/metadata/plot_info.h"
#include "w2d/metadata/viewport.h"
#include "w2d/text/font.h"
#include "w2d/text/font_extension.h"
#include "w2d/text/text_alignment.h"
#include "w2d/text/text_background.h"

/// The attributes of a rendition: the class without its prefix, the accessor and the change bit.
// clang-format off
#define WT_RENDITION_MEMBERS(ROW) \
    ROW(Color, color, Color) \
    ROW(Fill, fill, Fill) \
    ROW(Visibility, visibility, Visibility) \
    ROW(URL, url, URL) \
    ROW(Line_Weight, line_weight, Line_Weight) \
    ROW(Line_Style, line_style, Line_Style) \
    ROW(Macro_Size, macro_size, Macro_Size) \
    ROW(Legacy_Macro_Size, legacy_macro_size, Macro_Size) \
    ROW(Macro_Index, macro_index, Macro_Index) \
    ROW(Legacy_Macro_Index, legacy_macro_index, Macro_Index) \
    ROW(Layer, layer, Layer) \
    ROW(Color_Map, color_map, Color_Map) \
    ROW(Line_Pattern, line_pattern, Line_Pattern) \
    ROW(Projection, projection, Projection) \
    ROW(Font, font, Font) \
    ROW(Viewport, viewport, Viewport) \
    ROW(Code_Page, code_page, Code_Page) \
    ROW(Dash_Pattern, dash_pattern, Dash_Pattern) \
    ROW(Fill_Pattern, fill_pattern, Fill_Pattern) \
    ROW(Merge_Control, merge_control, Merge_Control) \
    ROW(BlockRef, blockref, BlockRef) \
    ROW(Pen_Pattern, pen_pattern, Pen_Pattern) \
    ROW(Font_Extension, font_extension, Font_Extension) \
    ROW(Object_Node, object_node, Object_Node) \
    ROW(Text_Background, text_background, Text_Background) \
    ROW(Text_HAlign, text_halign, Text_HAlign) \
    ROW(Text_VAlign, text_valign, Text_VAlign) \
    ROW(Delineate, delineate, Delineate) \
    ROW(User_Fill_Pattern, user_fill_pattern, User_Fill_Pattern) \
    ROW(User_Hatch_Pattern, user_hatch_pattern, User_Hatch_Pattern) \
    ROW(Contrast_Color, contrast_color, Contrast_Color) \
    ROW(Attribute_URL, attribute_url, Attribute_URL)
// clang-format on

/// A rendition: one value of every attribute, and what holds for the whole drawing.
///
/// A file has two. Its writer changes the desired one, and each drawable syncs those attributes
/// that matter to it. The current one holds what was last written or read.
///
/// Each attribute has two accessors of one name. The const one only reads; the other also marks
/// the attribute as changed, so that the next `sync` looks at it.
class WT_Attribute_State {
public:
#define WT_ACCESSORS(Name, member, Bit)                            \
    const WT_##Name& member() const {                              \
        return member##_;                                          \
    }                                                              \
    WT_##Name& member() {                                          \
        changed_ |= static_cast<std::uint32_t>(RenditionBit::Bit); \
        return member##_;                                          \
    }
    WT_RENDITION_MEMBERS(WT_ACCESSORS)
#undef WT_ACCESSORS

    /// The attribute of that id, the drawing settings' included, marked as changed. Throws
    /// `Not_Supported` for the id of anything else.
    WT_Attribute& attribute(WT_Object::ID id);

    WT_Drawing_Settings& drawing_settings() {
        return drawing_settings_;
    }
    const WT_Drawing_Settings& drawing_settings() const {
        return drawing_settings_;
    }
    WT_Drawing_Metadata& drawing_metadata() {
        return drawing_metadata_;
    }
    const WT_Drawing_Metadata& drawing_metadata() const {
        return drawing_metadata_;
    }
    WT_Plot_Info& plot_info() {
        return plot_info_;
    }
    const WT_Plot_Info& plot_info() const {
        return plot_info_;
    }

    /// The links that later URL opcodes may name by their index alone.
    WT_URL_List& url_list() {
        return url_list_;
    }
    const WT_URL_List& url_list() const {
        return url_list_;
    }

    /// Writes the changed drawing settings, then each changed attribute of `mask` that differs from
    /// the file's current one. After a failure the rest of them no longer count as changed.
    ///
    /// A delineate that is on waits, still changed, while the fill in force is on: a reader would
    /// switch the fill off.
    WT_Result sync(WT_Stream_File& file, RenditionBit mask);

    /// Makes the next `sync` look at these attributes again, after writing another one changed
    /// them in the current rendition.
    void mark_changed(RenditionBit bits) {
        changed_ |= static_cast<std::uint32_t>(bits);
    }

private:
    template <class Attribute>
    static Attribute initial() {
        if constexpr (std::is_same_v<Attribute, WT_Color_Map>) {
            return WT_Color_Map(WT_Version::kCubePalette);
        } else {
            return Attribute();
        }
    }

    WT_Result sync_member(WT_Stream_File& file, RenditionBit bit);
    /// Whether the attribute of `bit` waits, still changed, for a later sync.
    bool holds_back(const WT_Stream_File& file, RenditionBit bit) const;

    std::uint32_t changed_ = 0;
    WT_Drawing_Settings drawing_settings_;
    WT_Drawing_Metadata drawing_metadata_;
    WT_Plot_Info plot_info_;
    WT_URL_List url_list_;

#define WT_MEMBER(Name, member, Bit) WT_##Name member##_ = initial<WT_##Name>();
    WT_RENDITION_MEMBERS(WT_MEMBER)
#undef WT_MEMBER
};
