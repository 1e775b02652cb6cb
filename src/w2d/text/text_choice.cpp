/*
 * Turns the operand of a text attribute into an index into `names`, from a raw byte or a word, and
 * leaves the range check to `known`.
 */
#include "w2d/text/text_choice.h"

#include <algorithm>
#include <string>

#include "w2d/stream/stream_file.h"

WT_Result WT_Text_Choice::read_number(const WT_Opcode& opcode, WT_Stream_File& file,
                                      std::uint8_t& number) const {
    constexpr std::size_t kMaxWordBytes = 256;
    if (opcode.is_extended_binary()) return file.read_byte(number);

    std::string word;
    WT_TRY(file.read_quoted_string(word, kMaxWordBytes));
    const auto found =
        std::ranges::find_if(names, [&](std::string_view name) { return word.starts_with(name); });
    // With no match this is `names.size()`, which `known` turns into the fallback.
    number = static_cast<std::uint8_t>(found - names.begin());
    return WT_Result::Ok;
}
