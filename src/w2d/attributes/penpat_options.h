#pragma once

#include <array>
#include <cstddef>

#include "w2d/stream/attribute.h"

/// Four switches for the pen patterns of the whole drawing. The library gives them no meaning.
class WT_PenPat_Options final
    : public WT_Attribute_Class<WT_PenPat_Options, WT_Object::ID::PenPat_Options> {
public:
    using Flags = std::array<bool, 4>;

    WT_PenPat_Options() = default;
    explicit WT_PenPat_Options(Flags flags) : flags_(flags) {}

    Flags flags() const { return flags_; }
    bool same_as(const WT_PenPat_Options& other) const { return flags_ == other.flags_; }

    WT_Result materialize(const WT_Opcode& opcode, WT_Stream_File& file) override;
    WT_Result serialize(WT_Stream_File& file) const override;

private:
    Flags flags_{true, true, true, false};
    std::size_t flags_read_ = 0;
};
