#include "w2d/text/text.h"

#include <array>
#include <cmath>
#include <optional>
#include <vector>

#include "platform/fonts.h"
#include "w2d/attributes/attribute_state.h"
#include "w2d/stream/stream_file.h"

namespace {

/// The first version whose binary forms leave the font to the rendition.
constexpr int kTextWithoutFont = 32;
constexpr int kCharPositions = WT_Version::kPackages;

/// What a logical font has room for.
constexpr std::size_t kMaxFaceLength = 31;

constexpr RenditionBit kTextAttributes =
    RenditionBit::Color | RenditionBit::Visibility | RenditionBit::URL | RenditionBit::Layer |
    RenditionBit::Font | RenditionBit::Viewport | RenditionBit::BlockRef |
    RenditionBit::Pen_Pattern | RenditionBit::Font_Extension | RenditionBit::Object_Node |
    RenditionBit::Text_Background | RenditionBit::Text_HAlign | RenditionBit::Text_VAlign |
    RenditionBit::Contrast_Color;

/// A step of a sequence that is taken only if `wanted`.
template <class Step>
auto step_if(bool wanted, Step step) {
    return [=] { return wanted ? step() : WT_Result(); };
}

}  // namespace

template <class Convert>
void WT_Text::convert_points(Convert convert) {
    position_ = convert(position_);
    for (WT_Point32& corner : corners_.points()) corner = convert(corner);
}

void WT_Text::apply_file_transform(const WT_Transform& transform) {
    if (transformed_) return;
    convert_points([&](WT_Point32 point) { return transform.map(point); });
    transformed_ = true;
}

void WT_Text::to_relative(WT_Stream_File& file) {
    if (std::exchange(relative_, true)) return;
    convert_points([&](WT_Point32 point) { return file.absolute_to_relative(point); });
}

void WT_Text::to_absolute(WT_Stream_File& file) {
    if (!std::exchange(relative_, false)) return;
    convert_points([&](WT_Point32 step) { return file.relative_to_absolute(step); });
}

WT_Result WT_Text::materialize(const WT_Opcode& opcode, WT_Stream_File& file) {
    const bool binary = opcode.is_single_byte() && (opcode.byte() == SBBO_DRAW_TEXT_BASIC ||
                                                    opcode.byte() == SBBO_DRAW_TEXT_COMPLEX);
    if (!binary && !opcode.is_extended_ascii()) return WT_Result::Wrong_Opcode_Kind;

    const bool legacy = binary && file.stream_version() < kTextWithoutFont;
    if (legacy) {
        WT_TRY(read_legacy(opcode, file));
    } else {
        WT_TRY(binary ? read_binary(opcode, file) : read_ascii(opcode, file));
    }
    if (file.options().apply_transform) apply_file_transform(file.options().transform);
    if (legacy) process_legacy_font(opcode, file);
    return complete();
}

WT_Result WT_Text::read_ascii(const WT_Opcode& opcode, WT_Stream_File& file) {
    return operand_.run([&] { return file.read_ascii_point(position_); },
                        [&] { return string_.materialize(file); },
                        [&] {
                            return option_code_.read_options(
                                file, [&](const WT_Opcode&) { return read_ascii_option(file); });
                        },
                        [&] { return opcode.skip_operand(file); });
}

WT_Result WT_Text::read_ascii_option(WT_Stream_File& file) {
    const std::array<WT_Option<WT_Text>*, 4> options{&overscore_, &underscore_, &corners_,
                                                     &char_positions_};
    const int number = option_code_.option_number(
        std::array{overscore_.token(), underscore_.token(), WT_Text_Option_Bounds::kToken,
                   char_positions_.token()});
    if (number == 0) return WT_Option<WT_Text>::skip_option(option_code_, file);
    return options[static_cast<std::size_t>(number - 1)]->materialize_option(*this, option_code_,
                                                                             file);
}

WT_Result WT_Text::read_binary(const WT_Opcode& opcode, WT_Stream_File& file) {
    const bool has_options = opcode.byte() == SBBO_DRAW_TEXT_COMPLEX;
    const auto read = [&](WT_Option<WT_Text>& option) {
        return [&] { return option.materialize_option(*this, opcode, file); };
    };
    WT_TRY(operand_.run(
        [&] { return file.read_binary(position_); }, [&] { return string_.materialize(file); },
        step_if(has_options, read(overscore_)), step_if(has_options, read(underscore_)),
        step_if(has_options, read(corners_)),
        step_if(has_options && file.stream_version() >= kCharPositions, read(char_positions_))));
    relative_ = true;
    to_absolute(file);
    return WT_Result::Ok;
}

WT_Result WT_Text::read_legacy(const WT_Opcode& opcode, WT_Stream_File& file) {
    // In these streams the opcode of the plain text is the one that has options.
    const bool has_options = opcode.byte() == SBBO_DRAW_TEXT_BASIC;
    const auto read_shape = [&] {
        return file.read_binary(legacy_.width_scale, legacy_.spacing, legacy_.flags,
                                legacy_.oblique);
    };
    WT_TRY(operand_.run(
        step_if(has_options, read_shape),
        step_if(has_options, [&] { return overscore_.materialize_option(*this, opcode, file); }),
        step_if(has_options, [&] { return underscore_.materialize_option(*this, opcode, file); }),
        [&] { return file.read_binary(legacy_.rotation, legacy_.height, position_); },
        step_if(has_options, [&] { return read_legacy_corners(file); }),
        [&] { return file.read_count(legacy_.unit_count); },
        [&] { return read_legacy_string(file); }));
    relative_ = !has_options;
    to_absolute(file);
    return WT_Result::Ok;
}

WT_Result WT_Text::read_legacy_corners(WT_Stream_File& file) {
    WT_Point32 first_side, far_side, to_first, baseline;
    WT_TRY(file.read_binary(first_side, far_side, to_first.x, baseline.y, to_first.y, baseline.x));

    position_ = file.relative_to_absolute(position_);
    const WT_Point32 first = position_ + to_first;
    corners_.set({first, first + baseline, first + baseline + far_side, first + first_side});
    return WT_Result::Ok;
}

WT_Result WT_Text::read_legacy_string(WT_Stream_File& file) {
    std::vector<char16_t> units;
    WT_TRY(file.read_array(static_cast<std::size_t>(legacy_.unit_count), units));
    string_.set(std::u16string_view(units.data(), units.size()));
    return WT_Result::Ok;
}

void WT_Text::process_legacy_font(const WT_Opcode& opcode, WT_Stream_File& file) const {
    WT_Font font;
    font.set_fields(0);
    const auto carry = [&](auto& option, auto value) {
        option.set(value);
        font.set_fields(font.fields() | option.kField);
    };
    carry(font.height(), file.options().mapped_height(legacy_.height));
    carry(font.rotation(), legacy_.rotation);
    if (opcode.byte() == SBBO_DRAW_TEXT_BASIC) {
        carry(font.width_scale(), legacy_.width_scale);
        carry(font.spacing(), legacy_.spacing);
        carry(font.oblique(), legacy_.oblique);
        carry(font.flags(), legacy_.flags);
    }
    // The text is sound whatever the callback makes of its font.
    (void)font.process(file);
}

WT_Result WT_Text::skip_operand(const WT_Opcode& opcode, WT_Stream_File& file) {
    return opcode.is_single_byte() ? materialize(opcode, file) : opcode.skip_ascii_operand(file);
}

WT_Result WT_Text::serialize(WT_Stream_File& file) const {
    const bool binary = file.options().binary_output && file.target_version() >= kTextWithoutFont;
    const bool scored = overscore_.count() > 0 || underscore_.count() > 0;
    if (binary && scored && corners_.points().empty()) return WT_Result::Not_Applicable;
    if (!string_.is_writable()) return WT_Result::Not_Supported;

    WT_TRY(file.dump_delayed_drawable());
    WT_TRY(file.sync(kTextAttributes));

    WT_Text written = *this;
    if (file.options().apply_transform) written.apply_file_transform(file.options().transform);
    if (!binary) return written.write_ascii(file);

    written.to_relative(file);
    return written.write_binary(file);
}

WT_Result WT_Text::write_binary(WT_Stream_File& file) const {
    const bool has_options = !corners_.points().empty();
    WT_TRY(
        file.write_binary(has_options ? SBBO_DRAW_TEXT_COMPLEX : SBBO_DRAW_TEXT_BASIC, position_));
    WT_TRY(string_.serialize(file, true));
    return has_options ? write_options(file) : WT_Result();
}

WT_Result WT_Text::write_ascii(WT_Stream_File& file) const {
    WT_TRY(file.write_ascii(WT_Line_Break::Indented, EXAO_DRAW_TEXT, ' ', position_, ' '));

    const WT_Scoped_Setting ascii(file.options().binary_output, false);
    WT_TRY(string_.serialize(file));
    WT_TRY(write_options(file));
    return file.write(")");
}

WT_Result WT_Text::write_options(WT_Stream_File& file) const {
    WT_TRY(overscore_.serialize_option(*this, file));
    WT_TRY(underscore_.serialize_option(*this, file));
    WT_TRY(corners_.serialize_option(*this, file));
    if (file.target_version() < kCharPositions) return WT_Result::Ok;
    return char_positions_.serialize_option(*this, file);
}

void WT_Text::update_bounds(const WT_Stream_File* file) {
    for (const WT_Point32 corner : corners_.points()) add_to_bounds(corner);
    if (!corners_.points().empty()) return;

    add_to_bounds(position_);
    if (string_.is_empty() || !file) return;

    const WT_Font& font = file->current_attribute_state().font();
    const std::u16string_view face = font.name().name().unicode();
    const std::optional<platform::TextExtent> extent = platform::measureText(
        {face.substr(0, kMaxFaceLength), font.style().bold(), font.style().italic(),
         font.pitch_and_family(), font.style().underlined(),
         static_cast<std::uint8_t>(font.charset().charset())},
        string_.unicode());
    if (!extent || extent->unitsPerEm <= 0) return;

    const auto reach = [&](std::int32_t start, std::int64_t font_units) {
        const double length =
            static_cast<double>(font_units) * font.height().height() / extent->unitsPerEm;
        return to_coordinate(start + std::trunc(length));
    };
    add_to_bounds({reach(position_.x, extent->width), reach(position_.y, extent->height)});
}
