/*
 * Holds the pen width as one 32-bit integer and declares how it is read, skipped and written.
 */
#pragma once

#include <cstdint>

#include "w2d/stream/attribute.h"
#include "w2d/stream/sequence.h"

/// The width of the pen, in drawing units.
class WT_Line_Weight final : public WT_Attribute_Class<WT_Line_Weight, WT_Object::ID::Line_Weight> {
public:
    explicit WT_Line_Weight(std::int32_t weight = 0) : weight_(weight) {}

    std::int32_t weight_value() const { return weight_; }
    void set(std::int32_t weight) { weight_ = weight; }
    bool same_as(const WT_Line_Weight& other) const { return weight_ == other.weight_; }

    WT_Result materialize(const WT_Opcode& opcode, WT_Stream_File& file) override;
    WT_Result skip_operand(const WT_Opcode& opcode, WT_Stream_File& file) override;
    WT_Result serialize(WT_Stream_File& file) const override;

private:
    std::int32_t weight_;
    // Runs the two steps of the text form, the number and then the rest of the operand. The binary
    // form does not use it.
    WT_Sequence operand_;
};
