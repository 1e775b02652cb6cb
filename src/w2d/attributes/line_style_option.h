#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "w2d/stream/option.h"
#include "w2d/stream/sequence.h"

/// One setting of a line style, or the scale of a fill pattern. While it is not present it has its
/// default value.
class WT_Line_Style_Option final
    : public WT_Class<WT_Line_Style_Option, WT_Object::ID::Line_Style_Option,
                      WT_Option<WT_Object>> {
public:
    /// In the order in which a line style writes them.
    enum class Kind {
        Adapt_Patterns,
        Pattern_Scale,
        Line_Join,
        Dash_Start_Cap,
        Dash_End_Cap,
        Line_Start_Cap,
        Line_End_Cap,
        Miter_Angle,
        Miter_Length,
    };
    static constexpr std::size_t kKindCount = static_cast<std::size_t>(Kind::Miter_Length) + 1;

    /// The token of the scale when its owner is a fill pattern.
    static constexpr std::string_view kFillScaleToken = "(FillPatternScale";

    /// The kind that a token names inside a line style.
    static std::optional<Kind> kind_of(std::string_view token);

    explicit WT_Line_Style_Option(Kind kind);

    Kind kind() const { return kind_; }
    bool is_present() const { return present_; }

    /// The option's bit in a line style's presence mask; 0 while it is not present.
    std::uint16_t presence_bit() const;

    /// The value of every kind but the scale is a whole number.
    double value() const { return value_; }
    std::int32_t whole_value() const;

    /// Makes the option present.
    void set(double value) {
        value_ = value;
        present_ = true;
    }

    /// Whether the option is present, with a value that a stream at `current` does not have.
    bool changes(const WT_Line_Style_Option& current) const {
        return present_ && value_ != current.value_;
    }

    /// Whether the option is not present and so has its default, which a stream at `current` holds
    /// another value than.
    bool is_reset_in(const WT_Line_Style_Option& current) const {
        return !present_ && current.present_ && value_ != current.value_;
    }

    /// False for a value that would not read back, which `serialize_option` answers with
    /// `Not_Supported`.
    bool is_writable() const;

    bool operator==(const WT_Line_Style_Option& other) const {
        return kind_ == other.kind_ && present_ == other.present_ && value_ == other.value_;
    }

    WT_Result materialize_option(WT_Object& owner, const WT_Opcode& opcode,
                                 WT_Stream_File& file) override;

    /// Writes no preamble, which would land inside the owner's operand.
    WT_Result serialize_option(const WT_Object& owner, WT_Stream_File& file) const override;

private:
    WT_Result read_value(WT_Stream_File& file);

    Kind kind_;
    double value_;
    bool present_ = false;
    bool understood_ = true;
    WT_Sequence operand_;
};
