#pragma once

#include <cstdint>
#include <string_view>
#include <type_traits>
#include <utility>

#include "w2d/stream/option.h"
#include "w2d/stream/sequence.h"
#include "w2d/text/font_values.h"
#include "w2d/text/text_string.h"

class WT_Font;

/// The options of a font in the order they are written: the class without its prefix, the accessor
/// (of the option in a font, and of the value in the option), the token, the type of the value, and
/// the value in a new font. The height is in drawing units; angles are parts of `kFullTurn`.
// clang-format off
#define WT_FONT_OPTIONS(ROW) \
    ROW(Name, name, "(Name", WT_Text_String, u"Arial") \
    ROW(Charset, charset, "(Charset", WT_Font_Charset, WT_Font_Charset::Default) \
    ROW(Pitch, pitch, "(Pitch", WT_Font_Pitch, WT_Font_Pitch::Variable) \
    ROW(Family, family, "(Family", WT_Font_Family, WT_Font_Family::Roman) \
    ROW(Style, style, "(Style", WT_Font_Style, WT_Font_Style()) \
    ROW(Height, height, "(Height", std::int32_t, 1000) \
    ROW(Rotation, rotation, "(Rotation", std::uint16_t, 0) \
    ROW(Width_Scale, width_scale, "(Widthscale", std::uint16_t, kFontUnitScale) \
    ROW(Spacing, spacing, "(Spacing", std::uint16_t, kFontUnitScale) \
    ROW(Oblique, oblique, "(Oblique", std::uint16_t, 0) \
    ROW(Flags, flags, "(Flags", std::int32_t, 0)
// clang-format on

/// One value of a font, with its two forms. It is read in the form of the opcode it is given: the
/// font's own single byte, or the option's token.
template <WT_Object::ID kOption, class Value>
class WT_Font_Option : public WT_Option<WT_Font> {
public:
    /// The option's bit in a font's field mask.
    static constexpr std::uint16_t kField =
        1U << (static_cast<int>(kOption) - static_cast<int>(ID::Font_Option_Name));

    explicit WT_Font_Option(Value value) : value_(std::move(value)) {}

    const Value& value() const { return value_; }
    void set(Value value) { value_ = std::move(value); }

    /// False for a pitch or a family that has no name.
    bool has_ascii_form() const;

    WT_Result materialize_option(WT_Font& font, const WT_Opcode& opcode,
                                 WT_Stream_File& file) final;
    WT_Result serialize_option(const WT_Font& font, WT_Stream_File& file) const final;

private:
    struct No_Words {};

    virtual std::string_view token() const = 0;
    WT_Result read_ascii_value(WT_Stream_File& file);

    Value value_;
    WT_Sequence operand_;
    [[no_unique_address]] std::conditional_t<kOption == ID::Font_Option_Style, WT_Option_Code,
                                             No_Words>
        words_;
};

/// `WT_Font_Option` with the flags of a style at hand.
class WT_Font_Style_Option_Base
    : public WT_Font_Option<WT_Object::ID::Font_Option_Style, WT_Font_Style> {
public:
    using WT_Font_Option::WT_Font_Option;

    bool bold() const { return value().bold; }
    bool italic() const { return value().italic; }
    bool underlined() const { return value().underlined; }
};

template <WT_Object::ID kOption, class Value>
using WT_Font_Option_Base =
    std::conditional_t<kOption == WT_Object::ID::Font_Option_Style, WT_Font_Style_Option_Base,
                       WT_Font_Option<kOption, Value>>;

// NOLINTBEGIN(bugprone-macro-parentheses): a type cannot stand in them
#define WT_OPTION_CLASS(Name, member, option_token, Value, initial)                             \
    class WT_Font_Option_##Name final                                                           \
        : public WT_Class<WT_Font_Option_##Name, WT_Object::ID::Font_Option_##Name,             \
                          WT_Font_Option_Base<WT_Object::ID::Font_Option_##Name, Value>> {      \
    public:                                                                                     \
        static constexpr std::string_view kToken = option_token;                                \
                                                                                                \
        explicit WT_Font_Option_##Name(Value member = initial) : WT_Class(std::move(member)) {} \
        const Value& member() const { return value(); }                                         \
                                                                                                \
    private:                                                                                    \
        std::string_view token() const override { return kToken; }                              \
    };
WT_FONT_OPTIONS(WT_OPTION_CLASS)
#undef WT_OPTION_CLASS
// NOLINTEND(bugprone-macro-parentheses)
