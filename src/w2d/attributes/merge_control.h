#pragma once

#include <cstdint>

#include "w2d/stream/attribute.h"
#include "w2d/stream/sequence.h"

/// What a line does to what has been drawn beneath it.
class WT_Merge_Control final
    : public WT_Attribute_Class<WT_Merge_Control, WT_Object::ID::Merge_Control> {
public:
    enum Mode : std::int32_t { Opaque = 309, Merge = 310, Transparent = 311 };

    explicit WT_Merge_Control(Mode mode = Opaque) : mode_(mode) {}

    Mode mode() const { return mode_; }
    bool same_as(const WT_Merge_Control& other) const { return mode_ == other.mode_; }

    /// An unknown word leaves the mode as it is.
    WT_Result materialize(const WT_Opcode& opcode, WT_Stream_File& file) override;
    WT_Result skip_operand(const WT_Opcode& opcode, WT_Stream_File& file) override;

    /// A mode without a name is written without a word.
    WT_Result serialize(WT_Stream_File& file) const override;

private:
    WT_Result read_mode(WT_Stream_File& file);

    Mode mode_;
    WT_Sequence operand_;
};
