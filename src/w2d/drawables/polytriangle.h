#pragma once

#include "w2d/drawables/point_set_drawable.h"

/// A strip of filled triangles: each point after the second makes one with the two before it.
class WT_Polytriangle final
    : public WT_Class<WT_Polytriangle, WT_Object::ID::Polytriangle, WT_Point_Set_Drawable> {
public:
    static constexpr std::int32_t kTrianglePoints = 3;

    using WT_Class::WT_Class;

    WT_Result materialize(const WT_Opcode& opcode, WT_Stream_File& file) override;

    /// A strip without a triangle is left out, and the result is `Ok`.
    WT_Result serialize(WT_Stream_File& file) const override;
    WT_Result delay(WT_Stream_File& file) const override { return delay_copy(*this, file); }
    WT_Result dump(WT_Stream_File& file) const override;

    /// Joins a strip that shares this one's first or last edge. A single triangle may begin at
    /// another corner afterwards, even when nothing was joined.
    bool merge(const WT_Drawable& other) override;

private:
    bool join_triangle(std::span<const WT_Point32> corners);
};
