/*
 * Reads and writes a pen pattern as an extended opcode, in ASCII or binary. materialize checks the
 * opcode and runs the fields as steps of one sequence, in stream order, since the id decides
 * whether a parameter follows and the flag whether a colour map does. serialize picks one of two
 * writers, which have to keep to the order that the readers expect. sync writes only a pattern
 * that differs from the current rendition's and then records it there.
 */
#include "w2d/attributes/pen_pattern.h"

#include "w2d/attributes/attribute_state.h"
#include "w2d/stream/stream_file.h"

namespace {

/// The frame, the id and the flag.
constexpr std::int32_t kLeastBinarySize = WT_Opcode::kBinaryFrameSize + sizeof(std::int32_t) + 1;

}  // namespace

WT_Result WT_Pen_Pattern::materialize(const WT_Opcode& opcode, WT_Stream_File& file) {
    if (!opcode.is_extended()) return WT_Result::Wrong_Opcode_Kind;

    const bool binary = opcode.is_extended_binary();
    if (binary && opcode.binary_size() < kLeastBinarySize) return WT_Result::Corrupt_Data;

    WT_TRY(operand_.run(
        [&] { return read_id(file, binary); }, [&] { return read_parameter(file, binary); },
        [&] { return read_map_flag(file, binary); }, [&] { return read_color_map(file, binary); },
        [&] { return opcode.finish_operand(file); }));
    return complete();
}

WT_Result WT_Pen_Pattern::read_id(WT_Stream_File& file, bool binary) {
    WT_TRY(binary ? file.read_int32(id_) : file.read_ascii_integer(id_));
    return has_known_id() ? WT_Result::Ok : WT_Result::Not_Supported;
}

WT_Result WT_Pen_Pattern::read_parameter(WT_Stream_File& file, bool binary) {
    if (!has_parameter()) return WT_Result::Ok;
    return binary ? file.read_binary(parameter_) : file.read_ascii_unsigned(parameter_);
}

WT_Result WT_Pen_Pattern::read_map_flag(WT_Stream_File& file, bool binary) {
    std::int32_t flag = 0;
    if (binary) {
        std::uint8_t digit = 0;
        WT_TRY(file.read_byte(digit));
        // The flag is a digit even in binary: the character '1' gives 1, while a raw byte 1 gives
        // -47 and is refused below.
        flag = digit - '0';
    } else {
        WT_TRY(file.read_ascii_integer(flag));
    }
    if (flag != 0 && flag != 1) return WT_Result::Not_Supported;

    // A map left by an earlier read goes even when the flag is 0, because read_color_map looks at
    // color_map_ alone.
    color_map_.reset();
    if (flag == 1) color_map_.emplace();
    return WT_Result::Ok;
}

WT_Result WT_Pen_Pattern::read_color_map(WT_Stream_File& file, bool binary) {
    if (!color_map_) return WT_Result::Ok;
    // Binary holds the bare contents of the map, ASCII a whole opcode, which has to be read before
    // the map can be.
    if (binary) return color_map_->materialize_contents(file, true);
    return map_.run([&] { return map_opcode_.read_next(file, false); },
                    [&] { return color_map_->materialize(map_opcode_, file); });
}

WT_Result WT_Pen_Pattern::serialize(WT_Stream_File& file) const {
    WT_TRY(file.write_preamble());
    if (!has_known_id() || (color_map_ && color_map_->size() > WT_Color_Map::kMaxSize)) {
        return WT_Result::Not_Supported;
    }

    const bool has_binary_form = !color_map_ || color_map_->has_binary_form();
    return file.options().binary_output && has_binary_form ? write_binary_form(file)
                                                           : write_ascii_form(file);
}

WT_Result WT_Pen_Pattern::write_ascii_form(WT_Stream_File& file) const {
    const char flag = color_map_ ? '1' : '0';
    WT_TRY(file.write_ascii(WT_Line_Break::Plain, EXAO_PEN_PATTERN, ' ', id_, ' '));
    // Without a map, id 3 and parameter 7 end as 3 7 0 ) while id 9, which carries no parameter,
    // ends as 9 0 ) with one more space.
    WT_TRY(has_parameter() ? file.write_ascii(parameter_, ' ', flag) : file.write_ascii(flag, ' '));
    if (color_map_) {
        WT_TRY(file.write(" "));
        WT_TRY(color_map_->serialize(file));
    }
    return file.write(" )");
}

WT_Result WT_Pen_Pattern::write_binary_form(WT_Stream_File& file) const {
    const char flag = color_map_ ? '1' : '0';
    // Has to equal what is written below before the closing brace: 5 bytes for id 9 without a map,
    // 9 for id 3.
    std::size_t size = sizeof id_ + sizeof flag;
    if (has_parameter()) size += sizeof parameter_;
    if (color_map_) size += color_map_->binary_contents_size();

    WT_TRY(file.write_binary_opcode(EXBO_PEN_PATTERN, size));
    WT_TRY(has_parameter() ? file.write_binary(id_, parameter_, flag)
                           : file.write_binary(id_, flag));
    if (color_map_) WT_TRY(color_map_->serialize_contents(file, true));
    return file.write("}");
}

WT_Result WT_Pen_Pattern::sync(WT_Stream_File& file) const {
    WT_Pen_Pattern& current = file.current_attribute_state().pen_pattern();
    if (same_as(current)) return WT_Result::Ok;

    // The current rendition changes only once the write has succeeded, so after a failure the next
    // sync tries again.
    WT_TRY(serialize(file));
    current = *this;
    return WT_Result::Ok;
}
