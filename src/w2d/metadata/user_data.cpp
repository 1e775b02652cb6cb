/*
 * Reads and writes an application's bytes behind a quoted description. In place of the usual
 * preamble, serialize writes out the delayed drawable and syncs a chosen set of attributes.
 */
#include "w2d/metadata/user_data.h"

#include <algorithm>
#include <string>

#include "w2d/stream/stream_file.h"

namespace {

constexpr RenditionBit kAttributes =
    RenditionBit::Visibility | RenditionBit::URL | RenditionBit::Layer | RenditionBit::Viewport |
    RenditionBit::BlockRef | RenditionBit::Pen_Pattern | RenditionBit::Object_Node;

// Counts the two quotes and one more byte for each quote or backslash inside: it's takes 4 + 1 + 2
// = 7. The binary opcode gives this size in advance, so it has to agree with what
// write_quoted_string writes.
std::size_t quoted_size(std::string_view text) {
    const auto escapes = std::ranges::count(text, '\'') + std::ranges::count(text, '\\');
    return text.size() + static_cast<std::size_t>(escapes) + 2;
}

}  // namespace

WT_Result WT_UserData::materialize(const WT_Opcode& opcode, WT_Stream_File& file) {
    if (!opcode.is_extended()) return WT_Result::Wrong_Opcode_Kind;

    WT_TRY(operand_.run([&] { return read_description(file); },
                        [&] { return payload_.materialize(opcode, file); }));
    return complete();
}

WT_Result WT_UserData::read_description(WT_Stream_File& file) {
    std::string bytes;
    WT_TRY(file.read_quoted_string(bytes, WT_Text_String::kMaxOperandBytes));
    description_.set(bytes);
    return WT_Result::Ok;
}

WT_Result WT_UserData::serialize(WT_Stream_File& file) const {
    if (!description_.fits_quoted()) return WT_Result::Not_Supported;
    const std::string text = narrow_copy(description_.unicode());

    // Comes before the sync, so that attributes written for this object follow the delayed
    // drawable in the stream.
    WT_TRY(file.dump_delayed_drawable());
    WT_TRY(file.sync(kAttributes));
    WT_TRY(file.options().binary_output
               ? file.write_binary_opcode(EXBO_USERDATA, quoted_size(text) + payload_.binary_size())
               : file.write_ascii(WT_Line_Break::Plain, EXAO_USERDATA, ' '));
    WT_TRY(file.write_quoted_string(text, true));
    return payload_.serialize(file);
}
