/*
 * Reads, writes and maps the drawing colour, which is a value with an optional index into the
 * colour map. Reading an index looks its value up in the current map at once, so the colour keeps
 * that value if the map changes later. Writing may first find an index for a bare value, then
 * syncs the map, and falls back to the value where the index would no longer give the same colour.
 */
#include "w2d/attributes/color.h"

#include <utility>

#include "w2d/attributes/attribute_state.h"
#include "w2d/stream/stream_file.h"

std::int32_t index_for(WT_Packed_Color value, WT_Color_Mapping mode, const WT_Color_Map& map) {
    // Scales a channel from 0 to 255 down to a step from 0 to 5: 51 gives 306 / 256 = 1, and 255
    // gives 5.
    const auto step = [](std::uint8_t channel) { return channel * 6 / 256; };
    const auto if_exact = [&](std::int32_t index) {
        return map.has_index(index) && map[index] == value ? index : WT_Color::kNoIndex;
    };
    // Red 255, green 128 and blue 0 have the steps 5, 3 and 0, so the guess is 180 + 18 + 0 = 198.
    const std::int32_t guess =
        36 * step(value.red()) + 6 * step(value.green()) + step(value.blue());
    // The guess is at least 0 and cannot equal `kNoIndex`, so equality means that the map has this
    // very colour there. That saves the search through the whole map below.
    const bool guessed = if_exact(guess) == guess;

    switch (mode) {
        case WT_Color_Mapping::Guess_If_Exact: return if_exact(guess);
        case WT_Color_Mapping::Guess: return guess;
        case WT_Color_Mapping::Nearest_If_Exact:
            return guessed ? guess : if_exact(map.nearest_index(value));
        case WT_Color_Mapping::Nearest: return guessed ? guess : map.nearest_index(value);
        default: return WT_Color::kNoIndex;
    }
}

void WT_Color::set(std::int32_t index, const WT_Color_Map& map) {
    index_ = index;
    if (!map.has_index(index)) throw WT_Result::Not_Applicable;
    value_ = map[index];
}

WT_Result WT_Color::materialize(const WT_Opcode& opcode, WT_Stream_File& file) {
    if (opcode.is_extended_ascii() || opcode.byte() == SBBO_SET_COLOR_RGBA) {
        WT_TRY(read_value(opcode, file));
        index_ = kNoIndex;
    } else {
        WT_TRY(read_index(opcode, file, index_));
        // A negative index must not get in, because -1 stands for a colour without one.
        if (index_ < 0) return WT_Result::Corrupt_Data;
        const WT_Color_Map& map = file.current_attribute_state().color_map();
        // An index beyond the map is no error: the colour keeps the index and takes a default
        // value.
        value_ = map.has_index(index_) ? map[index_] : WT_Packed_Color();
    }
    return complete();
}

WT_Result WT_Color::read_value(const WT_Opcode& opcode, WT_Stream_File& file) {
    if (opcode.is_single_byte()) return file.read_rgba(value_);

    // Reads into a temporary and copies its value alone, so the mapping mode stays as it was and a
    // failed read leaves `value_` untouched.
    const auto read_color = [&]() -> WT_Result {
        WT_Color color;
        WT_TRY(file.read_ascii_color(color, true));
        value_ = color.value_;
        return WT_Result::Ok;
    };
    return operand_.run(read_color, [&] { return opcode.skip_operand(file); });
}

WT_Result WT_Color::read_index(const WT_Opcode& opcode, WT_Stream_File& file, std::int32_t& index) {
    if (opcode.byte() == SBAO_SET_COLOR_INDEXED) return file.read_ascii_integer(index);
    if (opcode.byte() != SBBO_SET_COLOR_INDEXED) return WT_Result::Wrong_Opcode_Kind;

    std::uint8_t byte = 0;
    WT_TRY(file.read_byte(byte));
    index = byte;
    return WT_Result::Ok;
}

WT_Result WT_Color::skip_operand(const WT_Opcode& opcode, WT_Stream_File& file) {
    if (opcode.is_extended_ascii()) return opcode.skip_operand(file);

    WT_Packed_Color value;
    std::int32_t index = 0;
    // The operand is read into locals just to move past it; the attribute itself does not change.
    return opcode.byte() == SBBO_SET_COLOR_RGBA ? file.read_rgba(value)
                                                : read_index(opcode, file, index);
}

WT_Result WT_Color::serialize(WT_Stream_File& file) const {
    WT_TRY(file.write_preamble());

    const bool binary = file.options().binary_output;
    std::int32_t index = index_;
    if (index == kNoIndex && mapping_ != WT_Color_Mapping::Never &&
        file.options().map_colors_to_index) {
        // Searches the desired map, which the sync below makes the current one before the index is
        // written.
        index = index_for(value_, mapping_, file.desired_attribute_state().color_map());
    }

    if (index >= 0) WT_TRY(file.sync(RenditionBit::Color_Map));
    // A reader takes the colour that its own map has at the index, which may since have become
    // another one. A mode that looks for an index may take one near enough.
    const WT_Color_Map& map = std::as_const(file).current_attribute_state().color_map();
    // Applies to the colour's own index only. If index 7 was red when the colour was set and the
    // map now has blue there, red is written as a value.
    const bool stale = index == index_ && (!map.has_index(index) || map[index] != value_);
    if (index < 0 || stale) {
        if (!binary) {
            return file.write_ascii(WT_Line_Break::Plain, EXAO_SET_COLOR, ' ', value_, ')');
        }
        WT_TRY(file.write_byte(SBBO_SET_COLOR_RGBA));
        return file.write_rgba(value_);
    }

    // Index 255 still fits the byte of the binary form; 256 goes out in ASCII even in binary
    // output.
    if (binary && std::in_range<std::uint8_t>(index)) {
        return file.write_binary(SBBO_SET_COLOR_INDEXED, static_cast<std::uint8_t>(index));
    }
    return file.write_ascii(WT_Line_Break::Plain, SBAO_SET_COLOR_INDEXED, ' ', index);
}
