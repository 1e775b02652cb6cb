#pragma once

#include "w2d/drawables/point_set_drawable.h"

/// Straight lines from each point to the next. Writing one switches the fill off.
class WT_Polyline final
    : public WT_Class<WT_Polyline, WT_Object::ID::Polyline, WT_Point_Set_Drawable> {
public:
    using WT_Class::WT_Class;

    WT_Result materialize(const WT_Opcode& opcode, WT_Stream_File& file) override;
    WT_Result serialize(WT_Stream_File& file) const override;
    WT_Result delay(WT_Stream_File& file) const override { return delay_copy(*this, file); }
    WT_Result dump(WT_Stream_File& file) const override;

    /// Joins a polyline that shares an end point with this one.
    bool merge(const WT_Drawable& other) override;

private:
    WT_Result materialize_line(const WT_Opcode& opcode, WT_Stream_File& file);
};
