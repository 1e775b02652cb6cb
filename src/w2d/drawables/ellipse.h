#pragma once

#include <cstdint>

#include "w2d/drawables/attribute_sets.h"
#include "w2d/stream/drawable.h"
#include "w2d/stream/sequence.h"

struct WT_Stream_Options;

/// An ellipse, a circle, or an arc of either. Angles are in parts of `kFullTurn`.
class WT_Ellipse : public WT_Drawable {
public:
    /// An empty one, to be read.
    WT_Ellipse() = default;

    /// The end counts modulo a turn; equal to the start, it gives the whole ellipse.
    WT_Ellipse(WT_Point32 position, std::int32_t major, std::int32_t minor,
               std::uint16_t start_angle = 0, std::uint32_t end_angle = 0,
               std::uint16_t rotation = 0);

    /// The centre.
    WT_Point32 position() const { return shape_.centre; }

    /// The radii along the ellipse's own x and y axis, whichever is the longer.
    std::int32_t major() const { return shape_.major; }
    std::int32_t minor() const { return shape_.minor; }

    /// The end is greater than the start, by up to a turn more than a start can be. Only streams
    /// up to 00.30 leave the two equal.
    std::uint16_t start_angle() const { return shape_.start; }
    std::uint32_t end_angle() const { return shape_.end; }

    /// The angle of the ellipse's own x axis.
    std::uint16_t rotation() const { return shape_.rotation; }

    /// `Not_Supported` for an ellipse that was read already or made from values.
    WT_Result materialize(const WT_Opcode& opcode, WT_Stream_File& file) final;
    WT_Result skip_operand(const WT_Opcode& opcode, WT_Stream_File& file) final;

    void update_bounds(const WT_Stream_File* file) final;

protected:
    WT_Result serialize_as(WT_Shape_Fill fill, WT_Stream_File& file) const;

private:
    struct Shape {
        /// Maps the shape through the file's transform, if that applies and has not been applied.
        void transform(const WT_Stream_Options& options);
        void normalize_angles(int stream_version);

        WT_Result write_binary(WT_Stream_File& file) const;
        WT_Result write_ascii(WT_Stream_File& file) const;

        /// A circle has no rotation in a stream; it is added to the angles.
        std::uint16_t turned(std::uint32_t angle) const {
            return static_cast<std::uint16_t>(angle + rotation);
        }

        WT_Point32 centre;
        std::int32_t major = 0;
        std::int32_t minor = 0;
        std::uint16_t start = 0;
        std::uint32_t end = kFullTurn;
        std::uint16_t rotation = 0;
        bool transformed = false;
    };

    WT_Result read_ascii(const WT_Opcode& opcode, WT_Stream_File& file);
    WT_Result read_ascii_radii(WT_Stream_File& file, bool is_circle);
    WT_Result read_ascii_angles(WT_Stream_File& file);
    WT_Result read_binary(const WT_Opcode& opcode, WT_Stream_File& file);

    Shape shape_;
    bool has_values_ = false;
    WT_Sequence operand_;
};

/// Writing one switches the fill on.
class WT_Filled_Ellipse final
    : public WT_Class<WT_Filled_Ellipse, WT_Object::ID::Filled_Ellipse, WT_Ellipse> {
public:
    using WT_Class::WT_Class;

    WT_Result serialize(WT_Stream_File& file) const override {
        return serialize_as(WT_Shape_Fill::Filled, file);
    }
};

/// Writing one switches the fill off.
class WT_Outline_Ellipse final
    : public WT_Class<WT_Outline_Ellipse, WT_Object::ID::Outline_Ellipse, WT_Ellipse> {
public:
    using WT_Class::WT_Class;

    WT_Result serialize(WT_Stream_File& file) const override {
        return serialize_as(WT_Shape_Fill::Outline, file);
    }
};
