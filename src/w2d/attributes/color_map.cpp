/*
 * Reads, writes and searches the colour map. An opcode's operand is a size followed by the
 * entries, and this inner part can be read and written alone. Two nested sequences hold the
 * progress of a read, one for the operand and one for its contents. Whenever the entries are
 * replaced from a file or through `set`, the map takes a new serial from that file.
 */
#include "w2d/attributes/color_map.h"

#include <algorithm>

#include "w2d/attributes/attribute_state.h"
#include "w2d/attributes/background.h"
#include "w2d/attributes/palettes.h"
#include "w2d/stream/stream_file.h"

namespace {

constexpr std::int32_t kEntriesPerLine = 4;

// Leaves out the square root, which would not change which entry is nearest. Four byte channels
// give at most 4 * 255 * 255 = 260100, which fits an int.
int squared_distance(WT_Packed_Color from, WT_Packed_Color to) {
    const auto square = [](int difference) { return difference * difference; };
    return square(from.red() - to.red()) + square(from.green() - to.green()) +
           square(from.blue() - to.blue()) + square(from.alpha() - to.alpha());
}

}  // namespace

// Delegates to the constructor from entries, so a default palette has the serial `kUnnumbered`.
WT_Color_Map::WT_Color_Map(int version)
    : WT_Color_Map(version >= WT_Version::kCubePalette ? kCubePalette : kHuePalette) {}

void WT_Color_Map::set(std::span<const WT_Packed_Color> entries, WT_Stream_File& file) {
    entries_.assign(entries.begin(), entries.end());
    serial_ = file.next_serial();
}

std::int32_t WT_Color_Map::nearest_index(WT_Packed_Color color) const {
    if (entries_.empty()) return WT_Color::kNoIndex;

    // Of several entries at the same distance `min_element` returns the first, so a duplicate
    // colour gets its lowest index.
    const auto nearest = std::ranges::min_element(
        entries_, {}, [&](WT_Packed_Color entry) { return squared_distance(entry, color); });
    return static_cast<std::int32_t>(nearest - entries_.begin());
}

WT_Result WT_Color_Map::materialize(const WT_Opcode& opcode, WT_Stream_File& file) {
    if (!opcode.is_extended()) return WT_Result::Wrong_Opcode_Kind;
    serial_ = file.next_serial();

    WT_TRY(operand_.run([&] { return materialize_contents(file, opcode.is_extended_binary()); },
                        [&] { return opcode.finish_operand(file); }));
    WT_TRY(complete());

    // The test for an empty map must come before the next step, since a `WT_Color` made from index
    // 0 throws when the map has no entry.
    if (file.stream_version() >= WT_Version::kBackgroundOpcode || entries_.empty()) {
        return WT_Result::Ok;
    }
    return WT_Background(WT_Color(0, *this)).process(file);
}

WT_Result WT_Color_Map::materialize_contents(WT_Stream_File& file, bool binary) {
    // The size has to be known before the entries, as `announced_` tells the list readers how many
    // to expect.
    return contents_.run([&] { return read_size(file, binary); },
                         [&] {
                             return binary ? file.read_rgba_list(announced_, entries_)
                                           : file.read_ascii_rgba_list(announced_, entries_);
                         });
}

WT_Result WT_Color_Map::read_size(WT_Stream_File& file, bool binary) {
    if (binary) {
        std::uint8_t size = 0;
        WT_TRY(file.read_byte(size));
        // One byte cannot hold 256, so a size of 0 stands for it; a binary map is therefore never
        // empty.
        announced_ = size == 0 ? kMaxBinarySize : size;
    } else {
        std::uint16_t size = 0;
        WT_TRY(file.read_ascii_uint16(size));
        announced_ = size;
    }
    // The old entries go only once the new size has been read, so a failure before that leaves
    // them in place.
    entries_.clear();
    serial_ = file.next_serial();
    return WT_Result::Ok;
}

WT_Result WT_Color_Map::skip_operand(const WT_Opcode& opcode, WT_Stream_File& file) {
    return opcode.skip_extended_operand(file);
}

WT_Result WT_Color_Map::serialize(WT_Stream_File& file) const {
    if (entries_.size() > kMaxSize) return WT_Result::Not_Supported;
    WT_TRY(file.write_preamble());

    // An empty map has no binary form, because its size byte of 0 would be read as 256 entries; it
    // is written in ASCII, like one of more than 256.
    if (file.options().binary_output && has_binary_form()) {
        WT_TRY(file.write_binary_opcode(EXBO_SET_COLOR_MAP, binary_contents_size()));
        WT_TRY(serialize_contents(file, true));
        return file.write("}");
    }
    WT_TRY(file.write_ascii(WT_Line_Break::Plain, EXAO_SET_COLOR_MAP, ' '));
    WT_TRY(serialize_contents(file, false));
    return file.write(")");
}

WT_Result WT_Color_Map::sync(WT_Stream_File& file) const {
    WT_Color_Map& current = file.current_attribute_state().color_map();
    if (same_as(current)) return WT_Result::Ok;

    // The current map is replaced before anything is written, so it has these entries even if
    // `serialize` then fails.
    current.set(entries_, file);
    return serialize(file);
}

WT_Result WT_Color_Map::serialize_contents(WT_Stream_File& file, bool binary) const {
    if (binary) {
        WT_TRY(file.write_byte(static_cast<std::uint8_t>(size())));  // 256 wraps to 0
        for (const WT_Packed_Color entry : entries_) WT_TRY(file.write_rgba(entry));
        return WT_Result::Ok;
    }

    WT_TRY(file.write_ascii_integer(size()));
    for (std::int32_t index = 0; index < size(); ++index) {
        // Entries 0, 4, 8 and so on begin with a tab, the others with a space, which puts four in
        // a row.
        WT_TRY(index % kEntriesPerLine == 0 ? file.write_ascii(WT_Line_Break::Plain, '\t')
                                            : file.write(" "));
        WT_TRY(file.write_ascii_rgba((*this)[index]));
    }
    return WT_Result::Ok;
}
