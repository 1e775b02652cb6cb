/*
 * Declares the attribute that holds one packed colour, compared by that colour alone, together
 * with the state for reading its operand.
 */
#pragma once

#include "w2d/stream/attribute.h"
#include "w2d/stream/packed_color.h"
#include "w2d/stream/sequence.h"

/// The second colour of filled shapes and text, set against the drawing colour.
class WT_Contrast_Color final
    : public WT_Attribute_Class<WT_Contrast_Color, WT_Object::ID::Contrast_Color> {
public:
    explicit WT_Contrast_Color(WT_Packed_Color color = {}) : color_(color) {}

    WT_Packed_Color color() const { return color_; }
    bool same_as(const WT_Contrast_Color& other) const { return color_ == other.color_; }

    WT_Result materialize(const WT_Opcode& opcode, WT_Stream_File& file) override;
    WT_Result serialize(WT_Stream_File& file) const override;

private:
    WT_Packed_Color color_;
    // Left out of same_as, so progress in reading does not affect equality.
    WT_Sequence operand_;
};
