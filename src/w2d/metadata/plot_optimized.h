/*
 * Holds one flag as an attribute of the stream, with the steps that read it.
 */
#pragma once

#include "w2d/stream/attribute.h"
#include "w2d/stream/sequence.h"

/// Whether the drawing was made for a plotter rather than for a screen.
class WT_Plot_Optimized final
    : public WT_Attribute_Class<WT_Plot_Optimized, WT_Object::ID::Plot_Optimized> {
public:
    explicit WT_Plot_Optimized(bool optimized = false) : optimized_(optimized) {}

    bool optimized() const { return optimized_; }
    // Compares the flag alone; how far operand_ has come in reading makes no difference.
    bool same_as(const WT_Plot_Optimized& other) const { return optimized_ == other.optimized_; }

    WT_Result materialize(const WT_Opcode& opcode, WT_Stream_File& file) override;
    WT_Result skip_operand(const WT_Opcode& opcode, WT_Stream_File& file) override;
    WT_Result serialize(WT_Stream_File& file) const override;

private:
    WT_Result read_flag(WT_Stream_File& file);

    // Has no initial value here, because the constructor sets it, to false by default.
    bool optimized_;
    WT_Sequence operand_;
};
