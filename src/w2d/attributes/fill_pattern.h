#pragma once

#include <cstdint>

#include "w2d/attributes/line_style_option.h"
#include "w2d/stream/attribute.h"
#include "w2d/stream/sequence.h"

/// One of the predefined patterns of filled areas, with or without a scale.
class WT_Fill_Pattern final
    : public WT_Attribute_Class<WT_Fill_Pattern, WT_Object::ID::Fill_Pattern> {
public:
    enum Pattern : std::int32_t {
        Unnamed = 0,
        Solid = 1,
        Checkerboard = 2,
        Crosshatch = 3,
        Diamonds = 4,
        Horizontal_Bars = 5,
        Slant_Left = 6,
        Slant_Right = 7,
        Square_Dots = 8,
        Vertical_Bars = 9,
        User_Defined = 10,
    };

    explicit WT_Fill_Pattern(Pattern id = Solid) : id_(id) {}

    Pattern pattern_id() const { return id_; }
    void set(Pattern id) { id_ = id; }

    /// Without a scale it is 0.
    double pattern_scale() const { return scale_.value(); }
    bool has_scale() const { return scale_.is_present(); }
    void set_pattern_scale(double scale) { scale_.set(scale); }

    bool same_as(const WT_Fill_Pattern& other) const {
        return id_ == other.id_ && scale_ == other.scale_;
    }

    /// An unknown name reads as `Solid`; an unknown option is `Not_Supported`.
    WT_Result materialize(const WT_Opcode& opcode, WT_Stream_File& file) override;
    WT_Result skip_operand(const WT_Opcode& opcode, WT_Stream_File& file) override;

    /// Becomes the current pattern.
    /// An id without a name, or a scale that is not finite, is `Not_Supported`.
    WT_Result serialize(WT_Stream_File& file) const override;
    WT_Result sync(WT_Stream_File& file) const override;

private:
    WT_Result read_name(WT_Stream_File& file);
    WT_Result read_options(WT_Stream_File& file);

    Pattern id_;
    WT_Line_Style_Option scale_{WT_Line_Style_Option::Kind::Pattern_Scale};
    WT_Option_Code option_code_;
    WT_Sequence operand_;
};
