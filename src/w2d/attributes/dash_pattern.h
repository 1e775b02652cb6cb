#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "w2d/stream/attribute.h"

/// A pattern of lines that the stream defines itself: a number, and lengths of dashes and gaps.
class WT_Dash_Pattern final
    : public WT_Attribute_Class<WT_Dash_Pattern, WT_Object::ID::Dash_Pattern> {
public:
    static constexpr std::int32_t kNone = -1;
    static constexpr std::size_t kMaxValues = 32'766;

    WT_Dash_Pattern() = default;

    /// Both throw `Not_Applicable` for an odd number of values, or more than `kMaxValues`.
    explicit WT_Dash_Pattern(std::int32_t number, std::span<const std::int16_t> values = {}) {
        set(number, values);
    }
    void set(std::int32_t number, std::span<const std::int16_t> values = {});

    std::int32_t number() const { return number_; }
    std::span<const std::int16_t> values() const { return values_; }

    bool same_as(const WT_Dash_Pattern& other) const {
        return number_ == other.number_ && values_ == other.values_;
    }

    /// Takes an odd number of values too. More than `kMaxValues` are `Corrupt_Data`.
    WT_Result materialize(const WT_Opcode& opcode, WT_Stream_File& file) override;
    WT_Result skip_operand(const WT_Opcode& opcode, WT_Stream_File& file) override;
    WT_Result serialize(WT_Stream_File& file) const override;

    /// A pattern with an odd number of values is `Not_Applicable`, and stays out of the rendition.
    static WT_Result default_process(WT_Dash_Pattern& pattern, WT_Stream_File& file);

private:
    enum class Stage { Number, After_Number, Value, After_Value, Close };

    WT_Result read_values(WT_Stream_File& file);

    std::int32_t number_ = kNone;
    std::vector<std::int16_t> values_;
    Stage stage_ = Stage::Number;
};
