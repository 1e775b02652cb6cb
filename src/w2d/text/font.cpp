/*
 * Reads a font in one of three forms and writes it in one of two, with a field mask that tells
 * which options take part. Macros expand the option list into the same code for each option, so
 * the list's order is also the order of the binary form and must agree with the mask's bits. The
 * default callback merges a font that was read into the current rendition; sync compares with that
 * rendition, writes the differences and merges them back.
 */
#include "w2d/text/font.h"

#include <array>
#include <concepts>
#include <utility>

#include "w2d/attributes/attribute_state.h"
#include "w2d/stream/stream_file.h"

namespace {

/// The first version whose binary form has a field mask.
constexpr int kMaskedFonts = 31;

constexpr std::int32_t kPitchBits = 0x03;
constexpr std::int32_t kFamilyBits = 0x70;

// The old binary form holds just these, so a merge leaves the height, the rotation and the rest
// alone.
constexpr WT_Font::Fields kLegacyFields =
    WT_Font_Option_Name::kField | WT_Font_Option_Charset::kField | WT_Font_Option_Pitch::kField |
    WT_Font_Option_Family::kField | WT_Font_Option_Style::kField;

/// Calls `visit` with the font's options among `fields`, in order, up to the first failure.
template <class Font, class Visit>
WT_Result for_each_option(Font& font, WT_Font::Fields fields, Visit visit) {
#define WT_VISIT(Name, member, ...) \
    if (fields & WT_Font_Option_##Name::kField) WT_TRY(visit(font.member()));
    WT_FONT_OPTIONS(WT_VISIT)
#undef WT_VISIT
    return WT_Result::Ok;
}

/// The rotation, if the file's transform turns text.
WT_Font::Fields turned_fields(const WT_Stream_Options& options) {
    const bool turned = options.apply_transform && options.transform.rotation != 0;
    return turned ? WT_Font_Option_Rotation::kField : 0;
}

}  // namespace

WT_Font::WT_Font(WT_Text_String name, bool bold, bool italic, bool underlined,
                 WT_Font_Charset charset, WT_Font_Pitch pitch, WT_Font_Family family,
                 std::int32_t height, std::uint16_t rotation, std::uint16_t width_scale,
                 std::uint16_t spacing, std::uint16_t oblique, std::int32_t flags)
    : name_(std::move(name)),
      charset_(charset),
      pitch_(pitch),
      family_(family),
      style_(WT_Font_Style{bold, italic, underlined}),
      height_(height),
      rotation_(rotation),
      width_scale_(width_scale),
      spacing_(spacing),
      oblique_(oblique),
      flags_(flags) {}

// The two can share a byte because the pitch has the low two bits and the family has bits 4 to 6.
std::uint8_t WT_Font::pitch_and_family() const {
    return static_cast<std::uint8_t>(pitch_.pitch()) | static_cast<std::uint8_t>(family_.family());
}

void WT_Font::merge(const WT_Font& other, Fields fields) {
#define WT_TAKE(Name, member, ...) \
    if (fields & WT_Font_Option_##Name::kField) member##_.set(other.member##_.value());
    WT_FONT_OPTIONS(WT_TAKE)
#undef WT_TAKE
    fields_ |= fields;
}

WT_Font::Fields WT_Font::fields_unlike(const WT_Font& other) const {
    Fields fields = 0;
#define WT_COMPARE(Name, member, ...) \
    if (member##_.value() != other.member##_.value()) fields |= WT_Font_Option_##Name::kField;
    WT_FONT_OPTIONS(WT_COMPARE)
#undef WT_COMPARE
    return fields;
}

WT_Result WT_Font::materialize(const WT_Opcode& opcode, WT_Stream_File& file) {
    if (opcode.is_extended_ascii()) {
        WT_TRY(read_ascii(opcode, file));
    } else if (opcode.is_single_byte()) {
        // The layout is chosen by the stream's version: 30 takes the legacy one, 31 the one with a
        // mask.
        WT_TRY(file.stream_version() < kMaskedFonts ? read_legacy(file)
                                                    : read_binary(opcode, file));
    } else {
        return WT_Result::Wrong_Opcode_Kind;
    }
    return complete();
}

WT_Result WT_Font::read_ascii(const WT_Opcode& opcode, WT_Stream_File& file) {
    return operand_.run(
        [&] {
            // ASCII names its options one by one, so the mask starts empty and grows as they are
            // read.
            fields_ = 0;
            return WT_Result();
        },
        [&] {
            return option_code_.read_options(
                file, [&](const WT_Opcode&) { return read_ascii_option(file); });
        },
        [&] { return opcode.skip_operand(file); });
}

WT_Result WT_Font::read_ascii_option(WT_Stream_File& file) {
#define WT_TOKEN(Name, ...) WT_Font_Option_##Name::kToken,
    const int number = option_code_.option_number(std::array{WT_FONT_OPTIONS(WT_TOKEN)});
#undef WT_TOKEN
    if (number == 0) return WT_Option<WT_Font>::skip_option(option_code_, file);

    // The number is the token's place in the list, counted from 1. The third token gives 1 << 2 =
    // 4, which must equal that option's kField.
    const auto field = static_cast<Fields>(1U << (number - 1));
    fields_ |= field;
    return for_each_option(*this, field, [&](auto& option) {
        return option.materialize_option(*this, option_code_, file);
    });
}

WT_Result WT_Font::read_binary(const WT_Opcode& opcode, WT_Stream_File& file) {
    // An option that the mask lacks still has its step, which then does nothing, so the sequence
    // has the same steps for every font.
    const auto step = [&](auto& option) {
        return [&] {
            return fields_ & option.kField ? option.materialize_option(*this, opcode, file)
                                           : WT_Result();
        };
    };
#define WT_STEP(Name, member, ...) , step(member##_)
    return operand_.run([&] { return file.read_binary(fields_); } WT_FONT_OPTIONS(WT_STEP));
#undef WT_STEP
}

WT_Result WT_Font::read_legacy(WT_Stream_File& file) {
    return operand_.run(
        [&] { return file.read_count(legacy_name_length_); },
        [&]() -> WT_Result {
            WT_Bytes name;
            WT_TRY(file.read_view(static_cast<std::size_t>(legacy_name_length_), name));
            name_.set(as_text(name));
            return WT_Result::Ok;
        },
        [&] { return read_legacy_fields(file); });
}

WT_Result WT_Font::read_legacy_fields(WT_Stream_File& file) {
    std::uint8_t style_bits = 0;
    std::int32_t charset = 0;
    std::int32_t pitch_and_family = 0;
    WT_TRY(file.read_binary(style_bits, charset, pitch_and_family));
    // The charset comes as 32 bits but must fit a byte: 255 passes, -1 and 256 do not.
    if (!std::in_range<std::uint8_t>(charset)) return WT_Result::Corrupt_Data;

    const WT_Font_Style style = WT_Font_Style::from_bits(style_bits);
    // The underline flag is off here, whatever the style byte says.
    style_.set({style.bold, style.italic, false});
    charset_.set(static_cast<WT_Font_Charset>(charset));
    // A value of 0x22 gives pitch 0x02 and family 0x20.
    pitch_.set(static_cast<WT_Font_Pitch>(pitch_and_family & kPitchBits));
    family_.set(static_cast<WT_Font_Family>(pitch_and_family & kFamilyBits));
    fields_ = kLegacyFields;
    return WT_Result::Ok;
}

// The binary form is skipped by reading it in full, so skipping one changes the options and the
// mask of this object.
WT_Result WT_Font::skip_operand(const WT_Opcode& opcode, WT_Stream_File& file) {
    return opcode.is_single_byte() ? materialize(opcode, file) : opcode.skip_ascii_operand(file);
}

WT_Result WT_Font::serialize(WT_Stream_File& file) const {
    return write(file, fields_ | turned_fields(file.options()));
}

WT_Result WT_Font::sync(WT_Stream_File& file) const {
    WT_Font& current = file.current_attribute_state().font();
    Fields fields = fields_unlike(current);
    // A turn alone does not cause a write: the rotation waits until some option differs.
    if (fields == 0) return WT_Result::Ok;

    const Fields turned = turned_fields(file.options());
    // The first font written under a turn takes the rotation along even if it is equal, because
    // the stream has not yet had the turned angle.
    if (!current.rotation_adjusted_) fields |= turned;
    WT_TRY(write(file, fields));
    // The rendition takes the values only after a successful write, so an equal font synced next
    // writes nothing. It keeps the angle as it was before the turn.
    current.merge(*this, fields);
    if (turned != 0) current.rotation_adjusted_ = true;
    return WT_Result::Ok;
}

WT_Result WT_Font::write(WT_Stream_File& file, Fields fields) const {
    const bool binary = file.options().binary_output && file.target_version() >= kMaskedFonts;
    // A first pass refuses what cannot be written before anything goes out; the name is tested for
    // both forms.
    WT_TRY(for_each_option(*this, fields, [&](const auto& option) -> WT_Result {
        if constexpr (std::same_as<std::decay_t<decltype(option.value())>, WT_Text_String>) {
            if (!option.value().is_writable()) return WT_Result::Not_Supported;
        }
        return binary || option.has_ascii_form() ? WT_Result::Ok : WT_Result::Not_Supported;
    }));

    WT_TRY(file.write_preamble());
    file.desired_attribute_state().font_extension();  // marks it as changed
    WT_TRY(file.sync(RenditionBit::Font_Extension));

    WT_TRY(binary ? file.write_binary(SBBO_SET_FONT, fields)
                  : file.write_ascii(WT_Line_Break::Plain, EXAO_SET_FONT));
    // Options choose their form by this setting, so it has to match the font's: with binary output
    // on and a target of 30 they would otherwise put binary values into an ASCII font.
    const WT_Scoped_Setting form(file.options().binary_output, binary);
    WT_TRY(for_each_option(
        *this, fields, [&](const auto& option) { return option.serialize_option(*this, file); }));
    return binary ? WT_Result() : file.write(")");
}

WT_Result WT_Font::default_process(WT_Font& font, WT_Stream_File& file) {
    return font_default_process(font, file);
}

WT_Result font_default_process(WT_Font& font, WT_Stream_File& file) {
    file.current_attribute_state().font().merge_fields(font);
    return WT_Result::Ok;
}
