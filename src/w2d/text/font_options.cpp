/*
 * Reads and writes the single options of a font, such as its charset or height. One class template
 * serves every option: it settles the binary or ASCII form, the cases peculiar to one option and
 * the transform, and leaves the value itself to overloads of the read and write functions picked
 * by type. Tables of names drive both directions of the ASCII form, so a new name takes one row.
 */
#include "w2d/text/font_options.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <span>
#include <string>

#include "w2d/stream/stream_file.h"

namespace {

// Bounds the word that is read for an enumeration, not a font's name.
constexpr std::size_t kMaxNameBytes = 80;

template <class Value>
struct Named {
    Value value;
    std::string_view name;
};

constexpr Named<WT_Font_Charset> kCharsets[] = {
    {WT_Font_Charset::Ansi, "ANSI"},
    {WT_Font_Charset::Default, "DEFAULT"},
    {WT_Font_Charset::Symbol, "SYMBOL"},
    {WT_Font_Charset::Mac, "MAC"},
    {WT_Font_Charset::Unicode, "UNICODE"},
    {WT_Font_Charset::Shift_Jis, "SHIFTJIS"},
    {WT_Font_Charset::Hangeul, "HANGEUL"},
    {WT_Font_Charset::Johab, "JOHAB"},
    {WT_Font_Charset::Gb2312, "GB2312"},
    {WT_Font_Charset::Chinese_Big5, "CHINESEBIG5"},
    {WT_Font_Charset::Greek, "GREEK"},
    {WT_Font_Charset::Turkish, "TURKISH"},
    {WT_Font_Charset::Vietnamese, "VIETNAMESE"},
    {WT_Font_Charset::Hebrew, "HEBREW"},
    {WT_Font_Charset::Arabic, "ARABIC"},
    {WT_Font_Charset::Baltic, "BALTIC"},
    {WT_Font_Charset::Russian, "RUSSIAN"},
    {WT_Font_Charset::Thai, "THAI"},
    {WT_Font_Charset::East_Europe, "EASTEUROPE"},
    {WT_Font_Charset::Oem, "OEM"},
};

constexpr Named<WT_Font_Pitch> kPitches[] = {
    {WT_Font_Pitch::Default, "default"},
    {WT_Font_Pitch::Fixed, "fixed"},
    {WT_Font_Pitch::Variable, "variable"},
};

constexpr Named<WT_Font_Family> kFamilies[] = {
    {WT_Font_Family::Unknown, "unknown"}, {WT_Font_Family::Roman, "roman"},
    {WT_Font_Family::Swiss, "swiss"},     {WT_Font_Family::Modern, "modern"},
    {WT_Font_Family::Script, "script"},   {WT_Font_Family::Decorative, "decorative"},
};

// Pointers to members let one table serve both to set the flags and to test them.
constexpr Named<bool WT_Font_Style::*> kStyleWords[] = {
    {&WT_Font_Style::bold, "bold"},
    {&WT_Font_Style::italic, "italic"},
    {&WT_Font_Style::underlined, "underlined"},
};

template <class Enum>
constexpr std::span<const Named<Enum>> kNames;
template <>
constexpr std::span<const Named<WT_Font_Charset>> kNames<WT_Font_Charset> = kCharsets;
template <>
constexpr std::span<const Named<WT_Font_Pitch>> kNames<WT_Font_Pitch> = kPitches;
template <>
constexpr std::span<const Named<WT_Font_Family>> kNames<WT_Font_Family> = kFamilies;

template <class Value>
concept Enumeration = std::is_enum_v<Value>;

/// Empty for a value that has none.
template <Enumeration Enum>
std::string_view name_of(Enum value) {
    const auto row = std::ranges::find(kNames<Enum>, value, &Named<Enum>::value);
    return row == kNames<Enum>.end() ? std::string_view() : row->name;
}

/// The number that a word begins with, which must fit a byte. Without digits it is 0.
WT_Result parse_byte(std::string_view word, std::uint8_t& byte) {
    // For a word of nothing but blanks the search yields npos, which min turns into the word's
    // length.
    word.remove_prefix(std::min(word.find_first_not_of(" \t\n\v\f\r"), word.size()));
    const bool negative = word.starts_with('-');
    if (negative || word.starts_with('+')) word.remove_prefix(1);

    byte = 0;
    // Without digits, from_chars leaves the byte at 0. It stops at the first other character, so
    // 12abc gives 12.
    const std::errc error = std::from_chars(word.data(), word.data() + word.size(), byte).ec;
    // 300 is out of range and -5 is negative, so both fail, while -0 passes as 0.
    const bool fits = error != std::errc::result_out_of_range && !(negative && byte != 0);
    return fits ? WT_Result::Ok : WT_Result::Corrupt_Data;
}

// The ASCII forms. Each value is written with the blank before it.

WT_Result read_ascii(WT_Stream_File& file, WT_Text_String& name) {
    return name.materialize(file);
}

WT_Result read_ascii(WT_Stream_File& file, std::int32_t& number) {
    return file.read_ascii_integer(number);
}

WT_Result read_ascii(WT_Stream_File& file, std::uint16_t& number) {
    return file.read_ascii_uint16(number);
}

template <Enumeration Enum>
WT_Result read_ascii(WT_Stream_File& file, Enum& value) {
    std::string word;
    WT_TRY(file.read_quoted_string(word, kMaxNameBytes));
    // Names must match exactly, in case too. Any other word is taken as a number, so 7 gives the
    // value 7 and a word that does not begin with one gives 0.
    const auto row = std::ranges::find(kNames<Enum>, word, &Named<Enum>::name);
    std::uint8_t number = 0;
    if (row == kNames<Enum>.end()) WT_TRY(parse_byte(word, number));
    value = row == kNames<Enum>.end() ? Enum{number} : row->value;
    return WT_Result::Ok;
}

// Unknown words and nested options are passed over, so that the rest of the style can still be
// read; anything else counts as corrupt data.
WT_Result read_style_word(const WT_Opcode& word, WT_Stream_File& file, WT_Font_Style& style) {
    if (word.is_extended_ascii()) return word.skip_operand(file);
    if (word.kind() != WT_Opcode::Kind::Bare_Token) return WT_Result::Corrupt_Data;

    for (const auto& [flag, name] : kStyleWords) {
        if (word.token() == name) style.*flag = true;
    }
    return WT_Result::Ok;
}

template <class Value>
WT_Result write_ascii(WT_Stream_File& file, const Value& value) {
    return file.write_ascii(' ', value);
}

template <Enumeration Enum>
WT_Result write_ascii(WT_Stream_File& file, const Enum& value) {
    const std::string_view name = name_of(value);
    // A value without a name goes out as its number, which the reader takes back. Pitch and family
    // do not get this far without a name, as serialize_option refuses them.
    return name.empty() ? file.write_ascii(' ', static_cast<int>(value))
                        : file.write_ascii(' ', name);
}

WT_Result write_ascii(WT_Stream_File& file, const WT_Font_Style& style) {
    for (const auto& [flag, name] : kStyleWords) {
        if (style.*flag) WT_TRY(file.write_ascii(' ', name));
    }
    return WT_Result::Ok;
}

// The binary forms.

WT_Result read_binary(WT_Stream_File& file, WT_Binary_Value auto& value) {
    return file.read_binary(value);
}

WT_Result read_binary(WT_Stream_File& file, WT_Text_String& name) {
    return name.materialize(file);
}

WT_Result read_binary(WT_Stream_File& file, WT_Font_Style& style) {
    std::uint8_t bits = 0;
    WT_TRY(file.read_byte(bits));
    style = WT_Font_Style::from_bits(bits);
    return WT_Result::Ok;
}

WT_Result write_binary(WT_Stream_File& file, WT_Binary_Value auto value) {
    return file.write_binary(value);
}

WT_Result write_binary(WT_Stream_File& file, const WT_Text_String& name) {
    return name.serialize(file, true);
}

WT_Result write_binary(WT_Stream_File& file, WT_Font_Style style) {
    return file.write_byte(style.bits());
}

/// The height is written without its sign, and both it and the rotation follow the transform.
template <WT_Object::ID kOption, class Value>
decltype(auto) as_written(const Value& value, const WT_Stream_Options& options) {
    if constexpr (kOption == WT_Object::ID::Font_Option_Height) {
        // A height of -500 under a y scale of 2 is written as 1000. The absolute value is taken as
        // a double because the lowest 32-bit integer has no positive counterpart.
        return to_coordinate(std::abs(static_cast<double>(options.mapped_height(value))));
    } else if constexpr (kOption == WT_Object::ID::Font_Option_Rotation) {
        return options.apply_transform ? options.transform.turn(value) : Value(value);
    } else {
        return value;
    }
}

}  // namespace

template <WT_Object::ID kOption, class Value>
bool WT_Font_Option<kOption, Value>::has_ascii_form() const {
    if constexpr (kOption == ID::Font_Option_Pitch || kOption == ID::Font_Option_Family) {
        return !name_of(value_).empty();
    } else {
        return true;
    }
}

template <WT_Object::ID kOption, class Value>
WT_Result WT_Font_Option<kOption, Value>::materialize_option(WT_Font&, const WT_Opcode& opcode,
                                                             WT_Stream_File& file) {
    // A single-byte opcode is the font's own, so the bare value follows; otherwise the opcode is
    // the option's, and its operand has to be skipped to the close.
    if (opcode.is_single_byte()) {
        WT_TRY(read_binary(file, value_));
    } else {
        WT_TRY(operand_.run(
            [&] {
                // A style is read as words that only switch flags on, so flags from an earlier
                // read have to be cleared first.
                value_ = {};
                return WT_Result();
            },
            [&] { return read_ascii_value(file); }, [&] { return opcode.skip_operand(file); }));
    }
    // Scaled once the read has succeeded, so that a failed try does not apply the transform. The
    // sign is kept here, unlike in writing.
    if constexpr (kOption == ID::Font_Option_Height) value_ = file.options().mapped_height(value_);
    return complete();
}

template <WT_Object::ID kOption, class Value>
WT_Result WT_Font_Option<kOption, Value>::read_ascii_value(WT_Stream_File& file) {
    if constexpr (kOption == ID::Font_Option_Style) {
        return words_.read_options(
            file, [&](const WT_Opcode& word) { return read_style_word(word, file, value_); });
    } else {
        return read_ascii(file, value_);
    }
}

template <WT_Object::ID kOption, class Value>
WT_Result WT_Font_Option<kOption, Value>::serialize_option(const WT_Font&,
                                                           WT_Stream_File& file) const {
    // A height or a rotation comes as a temporary, which this reference keeps alive; other values
    // are referred to in place, without a copy.
    const Value& value = as_written<kOption>(value_, file.options());
    // The setting decides here, not the target version: WT_Font::write sets it to the form of the
    // whole font before it calls this.
    if (file.options().binary_output) return write_binary(file, value);
    if (!has_ascii_form()) return WT_Result::Not_Supported;

    WT_TRY(file.write_ascii(' ', token()));
    WT_TRY(write_ascii(file, value));
    return file.write(")");
}

// The members are defined in this file and not in the header, so other files depend on an
// instantiation for each row of the list.
#define WT_INSTANCE(Name, member, token, Value, initial) \
    template class WT_Font_Option<WT_Object::ID::Font_Option_##Name, Value>;
WT_FONT_OPTIONS(WT_INSTANCE)
#undef WT_INSTANCE
