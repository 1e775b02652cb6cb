#pragma once

#include <array>
#include <cstdint>

#include "w2d/attributes/line_style_option.h"
#include "w2d/stream/attribute.h"

/// Changes to the joins, caps and patterns of lines. Only the options that have been set or read
/// are present, and only those reach a stream or the current rendition.
class WT_Line_Style final : public WT_Attribute_Class<WT_Line_Style, WT_Object::ID::Line_Style> {
public:
    using Kind = WT_Line_Style_Option::Kind;

    enum class Join : std::int32_t { Miter = 0, Bevel = 1, Round = 2, Diamond = 3 };
    enum class Cap : std::int32_t { Butt = 0, Square = 1, Round = 2, Diamond = 3 };

    WT_Line_Style();

    bool adapt_patterns() const { return get<bool>(Kind::Adapt_Patterns); }
    double pattern_scale() const { return option(Kind::Pattern_Scale).value(); }
    Join line_join() const { return get<Join>(Kind::Line_Join); }
    Cap dash_start_cap() const { return get<Cap>(Kind::Dash_Start_Cap); }
    Cap dash_end_cap() const { return get<Cap>(Kind::Dash_End_Cap); }
    Cap line_start_cap() const { return get<Cap>(Kind::Line_Start_Cap); }
    Cap line_end_cap() const { return get<Cap>(Kind::Line_End_Cap); }
    std::uint16_t miter_angle() const { return get<std::uint16_t>(Kind::Miter_Angle); }
    std::uint16_t miter_length() const { return get<std::uint16_t>(Kind::Miter_Length); }

    void set_adapt_patterns(bool adapt) { set(Kind::Adapt_Patterns, adapt); }
    void set_pattern_scale(double scale) { option_to_change(Kind::Pattern_Scale).set(scale); }
    void set_line_join(Join join) { set(Kind::Line_Join, join); }
    void set_dash_start_cap(Cap cap) { set(Kind::Dash_Start_Cap, cap); }
    void set_dash_end_cap(Cap cap) { set(Kind::Dash_End_Cap, cap); }
    void set_line_start_cap(Cap cap) { set(Kind::Line_Start_Cap, cap); }
    void set_line_end_cap(Cap cap) { set(Kind::Line_End_Cap, cap); }
    void set_miter_angle(std::uint16_t angle) { set(Kind::Miter_Angle, angle); }
    void set_miter_length(std::uint16_t length) { set(Kind::Miter_Length, length); }

    const WT_Line_Style_Option& option(Kind kind) const {
        return options_[static_cast<std::size_t>(kind)];
    }

    /// One bit for each option that is present.
    std::uint16_t presence_mask() const;

    /// Takes over the options that are present in `other`.
    void merge(const WT_Line_Style& other);

    bool same_as(const WT_Line_Style& other) const { return options_ == other.options_; }

    /// Unknown options are passed over.
    WT_Result materialize(const WT_Opcode& opcode, WT_Stream_File& file) override;
    WT_Result skip_operand(const WT_Opcode& opcode, WT_Stream_File& file) override;

    /// Writes the options that change the current rendition, if any, and merges itself into that.
    /// With a value that cannot be written it is `Not_Supported`, and nothing is written.
    WT_Result serialize(WT_Stream_File& file) const override;

    /// As `serialize`, and also gives the current rendition the default of each option that it
    /// holds and this style does not: a reader keeps an option that a line style leaves out.
    WT_Result sync(WT_Stream_File& file) const override;
    static WT_Result default_process(WT_Line_Style& style, WT_Stream_File& file);

private:
    WT_Line_Style_Option& option_to_change(Kind kind) {
        return options_[static_cast<std::size_t>(kind)];
    }

    template <class Value>
    Value get(Kind kind) const {
        return static_cast<Value>(option(kind).whole_value());
    }

    template <class Value>
    void set(Kind kind, Value value) {
        option_to_change(kind).set(static_cast<std::int32_t>(value));
    }

    WT_Result read_option(const WT_Opcode& token, WT_Stream_File& file);

    /// With `whole`, the options that are not present are written as their defaults.
    WT_Result write(WT_Stream_File& file, bool whole) const;

    std::array<WT_Line_Style_Option, WT_Line_Style_Option::kKindCount> options_;
    WT_Option_Code option_code_;
};
