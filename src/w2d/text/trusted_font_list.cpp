/*
 * Reads a list of font names up to its closing parenthesis and writes it back as quoted names, a
 * byte to a character.
 */
#include "w2d/text/trusted_font_list.h"

#include <algorithm>
#include <string>

#include "w2d/stream/stream_file.h"

namespace {

constexpr std::size_t kMaxNameBytes = 65'535;

bool reads_back(const WT_Trusted_Font_Item& font) {
    return font.name().fits_quoted(kMaxNameBytes);
}

}  // namespace

WT_Result WT_Trusted_Font_List::materialize(const WT_Opcode& opcode, WT_Stream_File& file) {
    if (!opcode.is_extended_ascii()) return WT_Result::Wrong_Opcode_Kind;

    // `next` starts as something other than a parenthesis, so one name is read before the end is
    // looked for. The peek leaves the parenthesis for `expect_close`.
    for (std::uint8_t next = 0; next != ')';) {
        WT_TRY(item_.run([&] { return read_name(file); },
                         [&] { return file.peek_past_white_space(next); }));
    }
    WT_TRY(opcode.expect_close(file));
    return complete();
}

WT_Result WT_Trusted_Font_List::read_name(WT_Stream_File& file) {
    std::string name;
    WT_TRY(file.read_quoted_string(name, kMaxNameBytes));
    add(WT_Trusted_Font_Item(std::string_view(name)));
    return WT_Result::Ok;
}

WT_Result WT_Trusted_Font_List::serialize(WT_Stream_File& file) const {
    // Checks the whole list before the first write, so a refusal leaves no part of it in the file.
    if (!std::all_of(begin(), end(), reads_back)) return WT_Result::Not_Supported;

    WT_TRY(file.write_preamble());
    WT_TRY(file.write_ascii(WT_Line_Break::Plain, EXAO_TRUSTED_FONT_LIST, ' '));
    for (const WT_Trusted_Font_Item& font : *this) {
        // `ascii()` would give nothing for a name in UTF-16 form, such as one with 0xE9, though it
        // fits in bytes.
        WT_TRY(file.write_ascii(WT_Quoted{narrow_copy(font.name().unicode())},
                                &font == tail() ? " " : "  "));
    }
    return file.write(")");
}
