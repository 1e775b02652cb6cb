#pragma once

#include "w2d/attributes/color.h"
#include "w2d/stream/attribute.h"
#include "w2d/stream/sequence.h"

/// The colour behind the drawing; black unless a stream says otherwise.
class WT_Background final : public WT_Attribute_Class<WT_Background, WT_Object::ID::Background> {
public:
    WT_Background() = default;
    explicit WT_Background(const WT_Color& color) : color_(color) {}

    const WT_Color& color() const { return color_; }
    void set_color(const WT_Color& color) { color_ = color; }
    bool same_as(const WT_Background& other) const { return color_ == other.color_; }

    WT_Result materialize(const WT_Opcode& opcode, WT_Stream_File& file) override;
    WT_Result skip_operand(const WT_Opcode& opcode, WT_Stream_File& file) override;

    /// From 06.00 on the package has the background: this writes nothing, and succeeds.
    WT_Result serialize(WT_Stream_File& file) const override;

private:
    WT_Color color_{WT_Packed_Color(0, 0, 0)};
    WT_Sequence operand_;
};
