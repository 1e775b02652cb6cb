#pragma once

#include <cstdint>

/// One bit for each attribute of a rendition. Attributes are synced lowest bit first.
enum class RenditionBit : std::uint32_t {
    None = 0,
    Color = 1U << 0,
    Fill = 1U << 1,
    Visibility = 1U << 2,
    URL = 1U << 3,
    Line_Weight = 1U << 4,
    Line_Style = 1U << 5,
    Macro_Size = 1U << 6,
    Macro_Index = 1U << 7,
    Layer = 1U << 8,
    Color_Map = 1U << 9,
    Line_Pattern = 1U << 10,
    Projection = 1U << 11,
    Font = 1U << 12,
    Viewport = 1U << 13,
    Code_Page = 1U << 14,
    Dash_Pattern = 1U << 15,
    Fill_Pattern = 1U << 16,
    Merge_Control = 1U << 17,
    BlockRef = 1U << 18,
    Pen_Pattern = 1U << 19,
    Font_Extension = 1U << 20,
    Object_Node = 1U << 21,
    Text_Background = 1U << 22,
    Text_HAlign = 1U << 23,
    Text_VAlign = 1U << 24,
    Delineate = 1U << 25,
    User_Fill_Pattern = 1U << 26,
    User_Hatch_Pattern = 1U << 27,
    Contrast_Color = 1U << 28,
    Attribute_URL = 1U << 29,

    /// All but the attribute URL, which goes out with the attribute it is bound to.
    All = Attribute_URL - 1,
};

constexpr RenditionBit operator|(RenditionBit left, RenditionBit right) {
    return RenditionBit{static_cast<std::uint32_t>(left) | static_cast<std::uint32_t>(right)};
}

constexpr RenditionBit& operator|=(RenditionBit& mask, RenditionBit more) {
    return mask = mask | more;
}
