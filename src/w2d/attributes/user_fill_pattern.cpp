/*
 * Reads and writes the tile of a user fill pattern: dimensions, a scale and the bytes. The two
 * readers collect the fields in members and end in finish_tile, which builds the shared tile; the
 * two writers start from that tile, and without one put out the number alone. has_binary_form
 * tells whether the scale suits the binary field. sync skips a pattern equal to the current one
 * and otherwise records it after the write.
 */
#include "w2d/attributes/user_fill_pattern.h"

#include <utility>

#include "w2d/attributes/attribute_state.h"
#include "w2d/stream/stream_file.h"

namespace {

constexpr std::string_view kScaleToken = WT_Line_Style_Option::kFillScaleToken;

/// The scale and the byte count.
constexpr std::size_t kTileFieldsSize = 2 * sizeof(std::uint32_t);

}  // namespace

WT_User_Fill_Pattern::WT_User_Fill_Pattern(std::int16_t number, Tile tile)
    : WT_Attribute_Class(number), tile_(std::make_shared<const Tile>(std::move(tile))) {}

bool WT_User_Fill_Pattern::same_as(const WT_User_Fill_Pattern& other) const {
    // Equal pointers, two null ones included, spare the comparison of bytes; a pattern with a tile
    // never equals one without.
    return pattern_number() == other.pattern_number() && pattern_scale() == other.pattern_scale() &&
           (tile_ == other.tile_ || (tile_ && other.tile_ && *tile_ == *other.tile_));
}

WT_Result WT_User_Fill_Pattern::sync(WT_Stream_File& file) const {
    WT_User_Fill_Pattern& current = file.current_attribute_state().user_fill_pattern();
    if (same_as(current)) return WT_Result::Ok;

    WT_TRY(serialize(file));
    current = *this;
    return WT_Result::Ok;
}

WT_Result WT_User_Fill_Pattern::peek_definition(WT_Stream_File& file, bool& follows) const {
    std::uint8_t next = 0;
    WT_TRY(file.peek_byte(next));
    // A ) straight after the number means that no tile follows; the byte is only peeked at and
    // stays in the stream.
    follows = next != ')';
    return WT_Result::Ok;
}

WT_Result WT_User_Fill_Pattern::read_ascii_definition(WT_Stream_File& file) {
    WT_TRY(fields_.run([&] { return peek_scale(file); },
                       [&] { return scale_follows_ ? read_scale(file) : WT_Result(); },
                       [&] { return expect_next(file, '('); },
                       [&] { return file.read_ascii_unsigned(byte_count_); },
                       [&] { return file.skip_white_space(); },
                       [&] { return file.read_hex_bytes(byte_count_, bytes_); },
                       [&] { return file.expect_byte(')'); }));
    finish_tile();
    return WT_Result::Ok;
}

WT_Result WT_User_Fill_Pattern::peek_scale(WT_Stream_File& file) {
    // The bytes stand in parentheses too, but begin with a digit.
    constexpr std::string_view kLead = kScaleToken.substr(0, 2);
    WT_Bytes next;
    WT_TRY(file.skip_white_space());
    WT_TRY(file.peek(kLead.size(), next));
    // Nothing of the lead is consumed, so the step that follows, read_scale or expect_next, still
    // finds its opening parenthesis.
    scale_follows_ = as_text(next) == kLead;
    return WT_Result::Ok;
}

WT_Result WT_User_Fill_Pattern::read_scale(WT_Stream_File& file) {
    const auto read_value = [&]() -> WT_Result {
        // peek_scale matched just two characters, so another option can get this far.
        if (option_code_.token() != kScaleToken) return WT_Result::Corrupt_Data;
        return scale_.materialize_option(*this, option_code_, file);
    };
    return scale_option_.run([&] { return option_code_.read_next(file, true); }, read_value);
}

WT_Result WT_User_Fill_Pattern::read_binary_definition(WT_Stream_File& file, std::size_t size) {
    // Also keeps the subtraction below from wrapping, since size is unsigned.
    if (size < kTileFieldsSize) return WT_Result::Corrupt_Data;

    const auto read_fields = [&]() -> WT_Result {
        std::uint32_t scale = 0;
        WT_TRY(file.read_binary(scale, byte_count_));
        // A scale that is not present would be lost when the pattern is written in ASCII.
        if (scale != 0) scale_.set(scale / kFixedPointOne);
        // Of a size of 20, 8 bytes are the scale and the count, so a count of 12 passes and 13 is
        // refused before read_array asks for it.
        return byte_count_ <= size - kTileFieldsSize ? WT_Result::Ok : WT_Result::Corrupt_Data;
    };
    WT_TRY(fields_.run(read_fields, [&] { return file.read_array(byte_count_, bytes_); }));
    finish_tile();
    return WT_Result::Ok;
}

void WT_User_Fill_Pattern::finish_tile() {
    // A new tile is made each time, as copies may still share the old one; bytes_ is left empty
    // for the next read.
    tile_ = std::make_shared<const Tile>(Tile{dimensions_read(), std::exchange(bytes_, {})});
}

bool WT_User_Fill_Pattern::has_binary_form() const {
    // The binary field is an unsigned fixed-point number, so a negative scale, or one of
    // kFixedPointOne or more, needs the ASCII form. Without a tile no scale goes out, so its value
    // does not matter.
    return !tile_ || (pattern_scale() >= 0 && pattern_scale() < kFixedPointOne);
}

WT_Result WT_User_Fill_Pattern::write_ascii_form(WT_Stream_File& file) const {
    // A reader takes the whole pattern, so a scale goes out even when it is the one in force. A
    // binary stream gives the scale with every tile, also with one that has to go out in ASCII.
    const bool with_scale = tile_ && (file.options().binary_output || scale_.is_present());
    if (with_scale) WT_TRY(file.write_preamble());

    WT_TRY(
        file.write_ascii(WT_Line_Break::Plain, EXAO_SET_USER_FILL_PATTERN, ' ', pattern_number()));
    if (!tile_) return file.write(")");

    WT_TRY(file.write_ascii(' ', tile_->dimensions.a, ',', tile_->dimensions.b));
    if (with_scale) {
        WT_TRY(file.write(" "));
        WT_TRY(scale_.serialize_option(*this, file));
    }
    WT_TRY(file.write_ascii(" (", tile_->bytes.size(), ' '));
    WT_TRY(file.write_hex_dump(tile_->bytes));
    // The first parenthesis closes the bytes, the second the opcode.
    return file.write("))");
}

WT_Result WT_User_Fill_Pattern::write_binary_form(WT_Stream_File& file) const {
    if (!tile_) return file.write_binary_object(EXBO_SET_USER_FILL_PATTERN, pattern_number());

    const auto& [dimensions, bytes] = *tile_;
    WT_TRY(file.write_binary_opcode(
        EXBO_SET_USER_FILL_PATTERN,
        sizeof pattern_number() + sizeof dimensions + kTileFieldsSize + bytes.size()));
    WT_TRY(file.write_binary(pattern_number(), dimensions.a, dimensions.b,
                             static_cast<std::uint32_t>(pattern_scale() * kFixedPointOne),
                             static_cast<std::uint32_t>(bytes.size())));
    WT_TRY(file.write(bytes));
    return file.write("}");
}
