#pragma once

#include <cstdint>

#include "w2d/stream/attribute.h"
#include "w2d/stream/sequence.h"

/// How the drawing is fitted to a surface of another shape.
class WT_Projection final : public WT_Attribute_Class<WT_Projection, WT_Object::ID::Projection> {
public:
    enum Mode : std::int32_t { Normal = 0, Stretch = 1, Chop = 2 };

    explicit WT_Projection(Mode mode = Normal) : mode_(mode) {}

    Mode mode() const { return Mode{mode_}; }
    bool same_as(const WT_Projection& other) const { return mode_ == other.mode_; }

    WT_Result materialize(const WT_Opcode& opcode, WT_Stream_File& file) override;
    WT_Result skip_operand(const WT_Opcode& opcode, WT_Stream_File& file) override;

    /// A mode without a name is `Not_Supported`, and nothing is written.
    WT_Result serialize(WT_Stream_File& file) const override;

    /// Leaves the current rendition as it is.
    static WT_Result default_process(WT_Projection&, WT_Stream_File&) { return WT_Result::Ok; }

private:
    std::int32_t mode_;
    WT_Sequence operand_;
};
