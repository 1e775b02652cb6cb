// Which class each opcode makes.

#include <algorithm>
#include <array>

#include "w2d/w2d.h"

namespace {

using Object = std::unique_ptr<WT_Object>;
using Maker = Object (*)(const WT_Opcode&, const WT_Attribute_State&);

template <class Class>
Object make(const WT_Opcode&, const WT_Attribute_State&) {
    return std::make_unique<Class>();
}

template <class Class>
Object make_of_format(const WT_Opcode& opcode, const WT_Attribute_State&) {
    return std::make_unique<Class>(opcode.binary_opcode());
}

template <class Filled, class Outline>
Object make_by_fill(const WT_Opcode& opcode, const WT_Attribute_State& rendition) {
    return rendition.fill().fill() ? make<Filled>(opcode, rendition)
                                   : make<Outline>(opcode, rendition);
}

template <class Current, class Legacy>
Object make_by_version(const WT_Opcode& opcode, const WT_Attribute_State& rendition) {
    return rendition.drawing_metadata().version() >= WT_Version::kMacros
               ? make<Current>(opcode, rendition)
               : make<Legacy>(opcode, rendition);
}

template <class Key>
struct Row {
    Key key;
    Maker maker;
};

constexpr Row<WT_Single_Byte_Opcode> kSingleByte[] = {
    {SBBO_BEZIER_16R, make<WT_Unknown>},
    {SBAO_BEZIER_32R, make<WT_Unknown>},
    {SBBO_BEZIER_32, make<WT_Unknown>},
    {SBBO_SET_COLOR_RGBA, make<WT_Color>},
    {SBAO_SET_COLOR_INDEXED, make<WT_Color>},
    {SBBO_SET_COLOR_INDEXED, make<WT_Color>},
    {SBBO_SET_FONT, make<WT_Font>},
    {SBBO_DRAW_GOURAUD_POLYTRIANGLE_16R, make<WT_Gouraud_Polytriangle>},
    {SBBO_DRAW_GOURAUD_POLYTRIANGLE_32R, make<WT_Gouraud_Polytriangle>},
    {SBBO_DRAW_CONTOUR_SET_16R, make<WT_Contour_Set>},
    {SBBO_DRAW_CONTOUR_SET_32R, make<WT_Contour_Set>},
    {SBBO_DRAW_LINE_16R, make<WT_Polyline>},
    {SBAO_DRAW_LINE, make<WT_Polyline>},
    {SBBO_DRAW_LINE_32R, make<WT_Polyline>},
    {SBBO_OBJECT_NODE_AUTO, make<WT_Object_Node>},
    {SBBO_OBJECT_NODE_32, make<WT_Object_Node>},
    {SBBO_OBJECT_NODE_16, make<WT_Object_Node>},
    {SBBO_DRAW_POLYLINE_POLYGON_16R, make_by_fill<WT_Polygon, WT_Polyline>},
    {SBAO_DRAW_POLYLINE_POLYGON, make_by_fill<WT_Polygon, WT_Polyline>},
    {SBBO_DRAW_POLYLINE_POLYGON_32R, make_by_fill<WT_Polygon, WT_Polyline>},
    {SBBO_DRAW_GOURAUD_POLYLINE_16R, make<WT_Gouraud_Polyline>},
    {SBBO_DRAW_GOURAUD_POLYLINE_32R, make<WT_Gouraud_Polyline>},
    {SBBO_DRAW_CIRCLE_16R, make_by_fill<WT_Filled_Ellipse, WT_Outline_Ellipse>},
    {SBAO_DRAW_ELLIPSE, make_by_fill<WT_Filled_Ellipse, WT_Outline_Ellipse>},
    {SBAO_DRAW_CIRCLE, make_by_fill<WT_Filled_Ellipse, WT_Outline_Ellipse>},
    {SBBO_DRAW_ELLIPSE_32R, make_by_fill<WT_Filled_Ellipse, WT_Outline_Ellipse>},
    {SBBO_DRAW_CIRCLE_32R, make_by_fill<WT_Filled_Ellipse, WT_Outline_Ellipse>},
    {SBBO_DRAW_CIRCULAR_ARC_32R, make_by_fill<WT_Filled_Ellipse, WT_Outline_Ellipse>},
    {SBBO_DRAW_POLYTRIANGLE_16R, make<WT_Polytriangle>},
    {SBAO_DRAW_POLYTRIANGLE, make<WT_Polytriangle>},
    {SBBO_DRAW_POLYTRIANGLE_32R, make<WT_Polytriangle>},
    {SBBO_SET_LINE_WEIGHT, make<WT_Line_Weight>},
    {SBBO_DRAW_TEXT_COMPLEX, make<WT_Text>},
    {SBBO_DRAW_TEXT_BASIC, make<WT_Text>},
    {SBAO_SET_FILL_ON, make<WT_Fill>},
    {SBAO_SET_FILL_OFF, make<WT_Fill>},
    {SBAO_SET_MACRO_INDEX, make_by_version<WT_Macro_Index, WT_Legacy_Macro_Index>},
    {SBAO_DRAW_MACRO_DRAW, make_by_version<WT_Macro_Draw, WT_Legacy_Macro_Draw>},
    {SBBO_DRAW_MACRO_DRAW_32R, make_by_version<WT_Macro_Draw, WT_Legacy_Macro_Draw>},
    {SBBO_DRAW_MACRO_DRAW_16R, make_by_version<WT_Macro_Draw, WT_Legacy_Macro_Draw>},
    {SBBO_SET_ORIGIN_32, make<WT_Origin>},
    {SBAO_SET_MACRO_SIZE, make_by_version<WT_Macro_Size, WT_Legacy_Macro_Size>},
    {SBBO_SET_MACRO_SIZE, make_by_version<WT_Macro_Size, WT_Legacy_Macro_Size>},
    {SBAO_SET_VISIBILITY_ON, make<WT_Visibility>},
    {SBAO_SET_VISIBILITY_OFF, make<WT_Visibility>},
    {SBBO_SET_LAYER, make<WT_Layer>},
    {SBBO_SET_LINE_PATTERN, make<WT_Line_Pattern>},
};

constexpr Row<std::string_view> kExtendedAscii[] = {
    {EXAO_ALIGNMENT, make<WT_Alignment>},
    {EXAO_SET_ATTRIBUTE_URL, make<WT_Attribute_URL>},
    {EXAO_DEFINE_AUTHOR, make<WT_Author>},
    {EXAO_SET_BACKGROUND, make<WT_Background>},
    {EXAO_BLOCK_MEANING, make<WT_Block_Meaning>},
    {EXAO_BLOCKREF, make<WT_BlockRef>},
    {EXAO_DRAW_CIRCLE, make_by_fill<WT_Filled_Ellipse, WT_Outline_Ellipse>},
    {EXAO_SET_CODE_PAGE, make<WT_Code_Page>},
    {EXAO_SET_COLOR, make<WT_Color>},
    {EXAO_SET_COLOR_MAP, make<WT_Color_Map>},
    {EXAO_DEFINE_COMMENTS, make<WT_Comments>},
    {EXAO_SET_CONTRAST_COLOR, make<WT_Contrast_Color>},
    {EXAO_DRAW_CONTOUR, make<WT_Contour_Set>},
    {EXAO_DEFINE_COPYRIGHT, make<WT_Copyright>},
    {EXAO_DEFINE_CREATION_TIME, make<WT_Creation_Time>},
    {EXAO_DEFINE_CREATOR, make<WT_Creator>},
    {EXAO_SET_DASH_PATTERN, make<WT_Dash_Pattern>},
    {EXA0_DELINEATE, make<WT_Delineate>},
    {EXAO_DEFINE_DESCRIPTION, make<WT_Description>},
    {EXAO_DIRECTORY, make<WT_Directory>},
    {EXAO_DEFINE_DWF_HEADER, make<WT_DWF_Header>},
    {EXAO_DRAW_ELLIPSE, make_by_fill<WT_Filled_Ellipse, WT_Outline_Ellipse>},
    {EXAO_DEFINE_EMBED, make<WT_Embed>},
    {EXAO_EMBEDDED_FONT, make<WT_Embedded_Font>},
    {EXAO_ENCRYPTION, make<WT_Encryption>},
    {EXAO_DEFINE_END_OF_DWF, make<WT_End_Of_DWF>},
    {EXAO_SET_FILL_PATTERN, make<WT_Fill_Pattern>},
    {EXAO_SET_FONT, make<WT_Font>},
    {EXAO_SET_FONT_EXTENSION, make<WT_Font_Extension>},
    {EXAO_GOURAUD_POLYLINE, make<WT_Gouraud_Polyline>},
    {EXAO_GOURAUD_POLYTRIANGLE, make<WT_Gouraud_Polytriangle>},
    {EXAO_DRAW_PNG_GROUP4_IMAGE, make<WT_PNG_Group4_Image>},
    {EXAO_SET_GROUP_BEGIN, make<WT_Group_Begin>},
    {EXAO_SET_GROUP_END, make<WT_Group_End>},
    {EXAO_GUID, make<WT_Guid>},
    {EXAO_GUID_LIST, make<WT_Guid_List>},
    {EXAO_DRAW_IMAGE, make<WT_Image>},
    {EXAO_SET_INKED_AREA, make<WT_Inked_Area>},
    {EXAO_DEFINE_KEYWORDS, make<WT_Keywords>},
    {EXAO_SET_LAYER, make<WT_Layer>},
    {EXAO_SET_LINE_PATTERN, make<WT_Line_Pattern>},
    {EXAO_SET_MERGE_CONTROL, make<WT_Merge_Control>},
    {EXAO_SET_LINE_STYLE, make<WT_Line_Style>},
    {EXAO_SET_LINE_WEIGHT, make<WT_Line_Weight>},
    {EXAO_MACRO_DEFINITION, make<WT_Macro_Definition>},
    {EXAO_DEFINE_MODIFICATION_TIME, make<WT_Modification_Time>},
    {EXAO_DEFINE_NAMED_VIEW, make<WT_Named_View>},
    {EXAO_OBJECT_NODE, make<WT_Object_Node>},
    {EXAO_ORIENTATION, make<WT_Orientation>},
    {EXAO_OVERPOST, make<WT_Overpost>},
    {EXAO_PENPAT_OPTIONS, make<WT_PenPat_Options>},
    {EXAO_PEN_PATTERN, make<WT_Pen_Pattern>},
    {EXAO_DEFINE_PLOT_INFO, make<WT_Plot_Info>},
    {EXAO_SET_OPTIMIZED_FOR_PLOTTING, make<WT_Plot_Optimized>},
    {EXAO_SET_PROJECTION, make<WT_Projection>},
    {EXAO_PASSWORD, make<WT_Password>},
    {EXAO_SIGNDATA, make<WT_SignData>},
    {EXAO_DEFINE_SOURCE_CREATION_TIME, make<WT_Source_Creation_Time>},
    {EXAO_SOURCE_FILENAME, make<WT_Source_Filename>},
    {EXAO_DEFINE_SOURCE_MODIFICATION_TIME, make<WT_Source_Modification_Time>},
    {EXAO_DEFINE_SUBJECT, make<WT_Subject>},
    {EXAO_DRAW_TEXT, make<WT_Text>},
    {EXAO_TEXT_BACKGROUND, make<WT_Text_Background>},
    {EXAO_TEXT_HALIGN, make<WT_Text_HAlign>},
    {EXAO_TEXT_VALIGN, make<WT_Text_VAlign>},
    {EXAO_FILETIME, make<WT_FileTime>},
    {EXAO_DEFINE_TITLE, make<WT_Title>},
    {EXAO_TRUSTED_FONT_LIST, make<WT_Trusted_Font_List>},
    {EXAO_DEFINE_UNITS, make<WT_Units>},
    {EXAO_SET_URL, make<WT_URL>},
    {EXAO_USERDATA, make<WT_UserData>},
    {EXAO_SET_USER_FILL_PATTERN, make<WT_User_Fill_Pattern>},
    {EXAO_SET_USER_HATCH_PATTERN, make<WT_User_Hatch_Pattern>},
    {EXAO_SET_VIEW, make<WT_View>},
    {EXAO_SET_VIEWPORT, make<WT_Viewport>},
    {EXAO_DEFINE_W2D_HEADER, make<WT_DWF_Header>},
};

constexpr Row<WT_Extended_Binary_Opcode> kExtendedBinary[] = {
    {EXBO_SET_COLOR_MAP, make<WT_Color_Map>},
    {EXBO_DRAW_IMAGE_BITONAL_MAPPED, make_of_format<WT_Image>},
    {EXBO_DRAW_IMAGE_GROUP3X_MAPPED, make_of_format<WT_Image>},
    {EXBO_DRAW_IMAGE_INDEXED, make_of_format<WT_Image>},
    {EXBO_DRAW_IMAGE_MAPPED, make_of_format<WT_Image>},
    {EXBO_DRAW_IMAGE_RGB, make_of_format<WT_Image>},
    {EXBO_DRAW_IMAGE_RGBA, make_of_format<WT_Image>},
    {EXBO_DRAW_IMAGE_JPEG, make_of_format<WT_Image>},
    {EXBO_DRAW_IMAGE_GROUP4, make_of_format<WT_PNG_Group4_Image>},
    {EXBO_DRAW_IMAGE_PNG, make_of_format<WT_PNG_Group4_Image>},
    {EXBO_DRAW_IMAGE_GROUP4X_MAPPED, make_of_format<WT_PNG_Group4_Image>},
    {EXBO_COMPRESSION_LEGACY, make_of_format<WT_Compression_Marker>},
    {EXBO_COMPRESSION, make_of_format<WT_Compression_Marker>},
    {EXBO_COMPRESSION_LEGACY_ALIAS, make_of_format<WT_Compression_Marker>},
    {EXBO_EMBEDDED_FONT, make<WT_Embedded_Font>},
    {EXBO_BLOCK_MEANING, make<WT_Block_Meaning>},
    {EXBO_ENCRYPTION, make<WT_Encryption>},
    {WD_EXBO_ORIENTATION, make<WT_Orientation>},
    {WD_EXBO_ALIGNMENT, make<WT_Alignment>},
    {WD_EXBO_GUID, make<WT_Guid>},
    {WD_EXBO_PASSWORD, make<WT_Password>},
    {WD_EXBO_FILETIME, make<WT_FileTime>},
    {EXBO_GRAPHICS_HDR, make_of_format<WT_BlockRef>},
    {EXBO_OVERLAY_HDR, make_of_format<WT_BlockRef>},
    {EXBO_REDLINE_HDR, make_of_format<WT_BlockRef>},
    {EXBO_THUMBNAIL, make_of_format<WT_BlockRef>},
    {EXBO_PREVIEW, make_of_format<WT_BlockRef>},
    {EXBO_OVERLAY_PREVIEW, make_of_format<WT_BlockRef>},
    {EXBO_FONT, make_of_format<WT_BlockRef>},
    {EXBO_GRAPHICS, make_of_format<WT_BlockRef>},
    {EXBO_OVERLAY, make_of_format<WT_BlockRef>},
    {EXBO_REDLINE, make_of_format<WT_BlockRef>},
    {EXBO_USER, make_of_format<WT_BlockRef>},
    {EXBO_NULL, make_of_format<WT_BlockRef>},
    {EXBO_GLOBAL_SHEET, make_of_format<WT_BlockRef>},
    {EXBO_GLOBAL, make_of_format<WT_BlockRef>},
    {EXBO_SIGNATURE, make_of_format<WT_BlockRef>},
    {EXBO_BLOCKREF, make_of_format<WT_BlockRef>},
    {EXBO_DIRECTORY, make<WT_Directory>},
    {EXBO_USERDATA, make<WT_UserData>},
    {EXBO_PEN_PATTERN, make<WT_Pen_Pattern>},
    {EXBO_SIGNDATA, make<WT_SignData>},
    {EXBO_GUID_LIST, make<WT_Guid_List>},
    {EXBO_MACRO_DEFINITION, make<WT_Macro_Definition>},
    {EXBO_TEXT_HALIGN, make<WT_Text_HAlign>},
    {EXBO_TEXT_VALIGN, make<WT_Text_VAlign>},
    {EXBO_TEXT_BACKGROUND, make<WT_Text_Background>},
    {EXBO_OVERPOST, make<WT_Overpost>},
    {EXBO_DELINEATE, make<WT_Delineate>},
    {EXBO_SET_USER_FILL_PATTERN, make<WT_User_Fill_Pattern>},
    {EXBO_SET_USER_HATCH_PATTERN, make<WT_User_Hatch_Pattern>},
    {EXBO_SET_CONTRAST_COLOR, make<WT_Contrast_Color>},
};

constexpr auto kMakerOfByte = [] {
    std::array<Maker, 256> makers{};
    for (const auto& row : kSingleByte) makers[row.key] = row.maker;
    return makers;
}();

template <class Key, std::size_t kSize>
Maker find_maker(const Row<Key> (&table)[kSize], Key key) {
    const auto row = std::ranges::find(table, key, &Row<Key>::key);
    return row == std::end(table) ? make<WT_Unknown> : row->maker;
}

/// A comment is any token that merely begins as one.
std::string_view table_token(std::string_view token) {
    return token.starts_with(EXAO_DEFINE_COMMENTS) ? EXAO_DEFINE_COMMENTS : token;
}

}  // namespace

WT_Result WT_Opcode::create_object(const WT_Attribute_State& rendition,
                                   std::unique_ptr<WT_Object>& object) const {
    Maker maker = nullptr;
    switch (kind_) {
        case Kind::Single_Byte: maker = kMakerOfByte[byte()]; break;
        case Kind::Extended_Ascii: maker = find_maker(kExtendedAscii, table_token(token())); break;
        case Kind::Extended_Binary: maker = find_maker(kExtendedBinary, binary_opcode()); break;
        case Kind::Bare_Token:
        case Kind::Closing_Paren: return WT_Result::Not_Supported;
    }
    if (!maker) return WT_Result::Unknown_Opcode;

    return reporting_out_of_memory([&] {
        object = maker(*this, rendition);
        return WT_Result::Ok;
    });
}
