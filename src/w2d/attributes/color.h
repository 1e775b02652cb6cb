#pragma once

#include <cstdint>

#include "w2d/attributes/color_map.h"
#include "w2d/stream/attribute.h"
#include "w2d/stream/packed_color.h"
#include "w2d/stream/sequence.h"

/// How a colour without an index may be given one when it is written. The quick guess is the
/// colour's place in a cube of 6 × 6 × 6.
enum class WT_Color_Mapping : std::int32_t {
    Never = 0,
    Guess_If_Exact = 1,
    Guess = 2,
    Nearest_If_Exact = 3,
    Nearest = 4,
};

/// The drawing colour: a value, and the index in the colour map that it came from, if any.
class WT_Color final : public WT_Attribute_Class<WT_Color, WT_Object::ID::Color> {
public:
    static constexpr std::int32_t kNoIndex = -1;

    /// White.
    WT_Color() = default;
    explicit WT_Color(WT_Packed_Color value, WT_Color_Mapping mapping = WT_Color_Mapping::Never)
        : value_(value), mapping_(mapping) {}

    /// Both throw `Not_Applicable` for an index that the map does not have.
    WT_Color(std::int32_t index, const WT_Color_Map& map) { set(index, map); }
    void set(std::int32_t index, const WT_Color_Map& map);

    WT_Packed_Color rgba() const { return value_; }
    std::int32_t index() const { return index_; }
    WT_Color_Mapping mapping_mode() const { return mapping_; }

    bool same_as(const WT_Color& other) const {
        return value_ == other.value_ && index_ == other.index_;
    }

    WT_Result materialize(const WT_Opcode& opcode, WT_Stream_File& file) override;
    WT_Result skip_operand(const WT_Opcode& opcode, WT_Stream_File& file) override;

    /// An index that does not fit the binary form's byte is written in the ASCII form. Where the
    /// map in force has another colour at its index, the colour is written as its value.
    WT_Result serialize(WT_Stream_File& file) const override;

private:
    WT_Result read_value(const WT_Opcode& opcode, WT_Stream_File& file);
    static WT_Result read_index(const WT_Opcode& opcode, WT_Stream_File& file, std::int32_t& index);

    WT_Packed_Color value_{255, 255, 255};
    std::int32_t index_ = kNoIndex;
    WT_Color_Mapping mapping_ = WT_Color_Mapping::Never;
    WT_Sequence operand_;
};

/// The index to write for a value, or `WT_Color::kNoIndex`.
std::int32_t index_for(WT_Packed_Color value, WT_Color_Mapping mode, const WT_Color_Map& map);
