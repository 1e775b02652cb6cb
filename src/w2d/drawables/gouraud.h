#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "w2d/drawables/point_set.h"
#include "w2d/stream/drawable.h"
#include "w2d/stream/packed_color.h"
#include "w2d/stream/sequence.h"

/// A list of points with a colour at each, between which the shape is shaded.
class WT_Gouraud_Point_Set : public WT_Drawable, private WT_Point_Set {
public:
    WT_Gouraud_Point_Set() = default;

    /// Throws `Not_Applicable` unless there are as many colours as points.
    WT_Gouraud_Point_Set(std::span<const WT_Point32> points,
                         std::span<const WT_Packed_Color> colors);

    using WT_Point_Set::count;
    using WT_Point_Set::points;
    std::span<const WT_Packed_Color> colors() const { return colors_; }

    /// The line weight does not count.
    void update_bounds(const WT_Stream_File* file) final;

protected:
    WT_Result materialize_vertices(const WT_Opcode& opcode, WT_Stream_File& file,
                                   WT_Relative_Opcodes opcodes);

    /// There must be a vertex.
    WT_Result serialize_vertices(WT_Stream_File& file, std::string_view token,
                                 WT_Relative_Opcodes opcodes) const;

private:
    WT_Result read_vertex_count(WT_Stream_File& file, bool binary);
    WT_Result read_vertices(WT_Stream_File& file, std::optional<WT_Step_Width> width);
    WT_Result write_ascii(WT_Stream_File& file, std::string_view token,
                          std::span<const WT_Point32> list) const;

    std::vector<WT_Packed_Color> colors_;
    std::size_t announced_vertices_ = 0;
    WT_Sequence operand_;
};

/// A shaded polyline. Writing one switches the fill off; one without points is `Not_Applicable`.
class WT_Gouraud_Polyline final
    : public WT_Class<WT_Gouraud_Polyline, WT_Object::ID::Gouraud_Polyline, WT_Gouraud_Point_Set> {
public:
    using WT_Class::WT_Class;

    WT_Result materialize(const WT_Opcode& opcode, WT_Stream_File& file) override;
    WT_Result skip_operand(const WT_Opcode& opcode, WT_Stream_File& file) override;
    WT_Result serialize(WT_Stream_File& file) const override;
};

/// A shaded strip of triangles. Writing one switches the fill on.
class WT_Gouraud_Polytriangle final
    : public WT_Class<WT_Gouraud_Polytriangle, WT_Object::ID::Gouraud_Polytriangle,
                      WT_Gouraud_Point_Set> {
public:
    using WT_Class::WT_Class;

    WT_Result materialize(const WT_Opcode& opcode, WT_Stream_File& file) override;
    WT_Result skip_operand(const WT_Opcode& opcode, WT_Stream_File& file) override;

    /// Before 06.00, or without a triangle, the strip is left out and the result is `Ok`.
    WT_Result serialize(WT_Stream_File& file) const override;
};
