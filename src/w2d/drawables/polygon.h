#pragma once

#include "w2d/drawables/point_set_drawable.h"

/// A polyline has the same opcodes; the fill tells the two apart.
inline constexpr WT_Point_Set_Opcodes kPolygonOpcodes{
    SBAO_DRAW_POLYLINE_POLYGON, {SBBO_DRAW_POLYLINE_POLYGON_16R, SBBO_DRAW_POLYLINE_POLYGON_32R}};

/// A filled area, given by its corners. Writing one switches the fill on.
class WT_Polygon final
    : public WT_Class<WT_Polygon, WT_Object::ID::Polygon, WT_Point_Set_Drawable> {
public:
    using WT_Class::WT_Class;

    WT_Result materialize(const WT_Opcode& opcode, WT_Stream_File& file) override;
    WT_Result serialize(WT_Stream_File& file) const override;
};
