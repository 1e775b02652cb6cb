#pragma once

#include "w2d/stream/geometry.h"
#include "w2d/stream/object.h"

/// Moves the point that relative coordinates count from. It is binary in both kinds of stream.
class WT_Origin final : public WT_Class<WT_Origin, WT_Object::ID::Origin> {
public:
    WT_Origin() = default;
    explicit WT_Origin(WT_Point32 origin) : origin_(origin) {}

    WT_Point32 origin() const { return origin_; }

    WT_Result materialize(const WT_Opcode& opcode, WT_Stream_File& file) override;

    /// Still moves the last point, since all that follows counts from it.
    WT_Result skip_operand(const WT_Opcode& opcode, WT_Stream_File& file) override;

    WT_Result serialize(WT_Stream_File& file) const override { return serialize(file, true); }
    WT_Result serialize(WT_Stream_File& file, bool update_last_point) const;

    static WT_Result default_process(WT_Origin& origin, WT_Stream_File& file);

private:
    WT_Point32 origin_;
};
