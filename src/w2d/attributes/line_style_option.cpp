/*
 * Converts one line style setting between its text operand and a double, steered by a table with a
 * row for each kind. A reader looks up a token with `kind_of`, and `materialize_option` then reads
 * the operand by the syntax in that kind's row; `set` stores the value and marks it present.
 * Writing uses the same row, after `is_writable` has made sure that the value has a form to write.
 */
#include "w2d/attributes/line_style_option.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "w2d/attributes/name_table.h"
#include "w2d/stream/stream_file.h"

namespace {

/// Each pair spells false and true. The first is the one that is written.
constexpr std::string_view kSwitchNames[] = {"false", "true", "FALSE", "TRUE", "0", "1"};
constexpr std::string_view kJoinNames[] = {"miter", "bevel", "round", "diamond"};
constexpr std::string_view kCapNames[] = {"butt", "square", "round", "diamond"};
constexpr WT_Name_Table kSwitches(kSwitchNames);
constexpr WT_Name_Table kJoins(kJoinNames);
constexpr WT_Name_Table kCaps(kCapNames);

enum class Syntax { Switch, Name, Real, Unsigned_16 };

struct Description {
    std::string_view token;
    // Independent of the kind's place: the scale is kind 1 but has bit 0x100.
    std::uint16_t presence_bit;
    Syntax syntax;
    // Null for the syntaxes without words. Writing tests this pointer to choose between a word and
    // a number.
    const WT_Name_Table* names;
    double default_value;
};

/// In the order of the kinds.
constexpr Description kDescriptions[WT_Line_Style_Option::kKindCount] = {
    {"(AdaptPatterns", 0x01, Syntax::Switch, &kSwitches, 0},
    {"(LinePatternScale", 0x100, Syntax::Real, nullptr, 0},
    {"(LineJoin", 0x10, Syntax::Name, &kJoins, 0},
    {"(DashStartCap", 0x04, Syntax::Name, &kCaps, 0},
    {"(DashEndCap", 0x02, Syntax::Name, &kCaps, 0},
    {"(LineStartCap", 0x20, Syntax::Name, &kCaps, 0},
    {"(LineEndCap", 0x08, Syntax::Name, &kCaps, 0},
    {"(MiterAngle", 0x40, Syntax::Unsigned_16, nullptr, 10},
    {"(MiterLength", 0x80, Syntax::Unsigned_16, nullptr, 6},
};

const Description& describe(WT_Line_Style_Option::Kind kind) {
    return kDescriptions[static_cast<std::size_t>(kind)];
}

bool is_fill_pattern(const WT_Object& owner) {
    return owner.object_id() == WT_Object::ID::Fill_Pattern ||
           owner.object_id() == WT_Object::ID::User_Fill_Pattern;
}

}  // namespace

std::optional<WT_Line_Style_Option::Kind> WT_Line_Style_Option::kind_of(std::string_view token) {
    // The match is exact, and the row's place is the kind: "(LineJoin" in row 2 gives `Line_Join`.
    // The fill pattern's scale token has no row, so it gives nothing.
    const Description* found = std::ranges::find(kDescriptions, token, &Description::token);
    if (found == std::end(kDescriptions)) return std::nullopt;
    return static_cast<Kind>(found - kDescriptions);
}

WT_Line_Style_Option::WT_Line_Style_Option(Kind kind)
    : kind_(kind), value_(describe(kind).default_value) {}

std::uint16_t WT_Line_Style_Option::presence_bit() const {
    return present_ ? describe(kind_).presence_bit : std::uint16_t{0};
}

std::int32_t WT_Line_Style_Option::whole_value() const {
    return to_coordinate(value_);
}

// Words are limited by their table: a join of 3 is "diamond", while 4 has no name. The scale need
// only be finite, and the miter values must lie from 0 to 65535.
bool WT_Line_Style_Option::is_writable() const {
    const Description& description = describe(kind_);
    if (description.names) return description.names->name_of(whole_value()).has_value();
    if (description.syntax == Syntax::Real) return std::isfinite(value_);
    return std::in_range<std::uint16_t>(whole_value());
}

WT_Result WT_Line_Style_Option::materialize_option(WT_Object&, const WT_Opcode& opcode,
                                                   WT_Stream_File& file) {
    if (!opcode.is_extended_ascii()) {
        return kind_ == Kind::Adapt_Patterns ? WT_Result::Corrupt_Data
                                             : WT_Result::Wrong_Opcode_Kind;
    }
    WT_TRY(
        operand_.run([&] { return read_value(file); }, [&] { return opcode.skip_operand(file); }));
    // An unknown switch word is reported only here, after the step that skips the operand. An
    // unknown join or cap fails earlier, inside `read_value`.
    return understood_ ? complete() : WT_Result(WT_Result::Corrupt_Data);
}

WT_Result WT_Line_Style_Option::read_value(WT_Stream_File& file) {
    const Description& description = describe(kind_);
    switch (description.syntax) {
        case Syntax::Switch: {
            std::optional<std::int32_t> spelling;
            WT_TRY(description.names->read(file, spelling));
            understood_ = spelling.has_value();
            // Even places mean false and odd ones true: "FALSE" at place 2 stores 0, and "1" at
            // place 5 stores 1. An unknown word stores nothing.
            if (spelling) set(*spelling % 2);
            break;
        }
        case Syntax::Name: {
            std::int32_t named = 0;
            WT_TRY(description.names->read_known(file, named));
            set(named);
            break;
        }
        case Syntax::Real: {
            double real = 0;
            WT_TRY(file.read_ascii_double(real));
            set(real);
            break;
        }
        case Syntax::Unsigned_16: {
            std::uint16_t number = 0;
            WT_TRY(file.read_ascii_uint16(number));
            set(number);
            break;
        }
    }
    return WT_Result::Ok;
}

WT_Result WT_Line_Style_Option::serialize_option(const WT_Object& owner,
                                                 WT_Stream_File& file) const {
    // Checked before the token goes out, so a refused value leaves no half-written option.
    if (!is_writable()) return WT_Result::Not_Supported;

    const Description& description = describe(kind_);
    const bool fill_scale = kind_ == Kind::Pattern_Scale && is_fill_pattern(owner);
    WT_TRY(file.write_ascii(WT_Line_Break::Plain, fill_scale ? kFillScaleToken : description.token,
                            ' '));
    // The name is there to dereference, since `is_writable` has just found it.
    if (description.names) return file.write_ascii(*description.names->name_of(whole_value()), ')');
    return file.write_ascii(value_, ')');
}
