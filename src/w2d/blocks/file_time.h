#pragma once

#include <cstdint>

#include "w2d/stream/object.h"
#include "w2d/stream/sequence.h"

/// A time stamp of 64 bits, in two halves.
class WT_FileTime final : public WT_Class<WT_FileTime, WT_Object::ID::FileTime> {
public:
    /// The length of the whole binary object.
    static constexpr std::size_t kBinarySize = 16;

    WT_FileTime() = default;
    WT_FileTime(std::uint32_t low, std::uint32_t high) : low_(low), high_(high) {}

    std::uint32_t low() const { return low_; }
    std::uint32_t high() const { return high_; }
    bool operator==(const WT_FileTime& other) const {
        return low_ == other.low_ && high_ == other.high_;
    }

    WT_Result materialize(const WT_Opcode& opcode, WT_Stream_File& file) override;
    WT_Result serialize(WT_Stream_File& file) const override;

    /// Without the preamble, which could put one block reference inside another.
    WT_Result serialize_nested(WT_Stream_File& file) const;

private:
    std::uint32_t low_ = 0;
    std::uint32_t high_ = 0;
    WT_Sequence operand_;
};
