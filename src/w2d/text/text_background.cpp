#include "w2d/text/text_background.h"

#include "w2d/stream/stream_file.h"
#include "w2d/text/text_choice.h"

namespace {

constexpr std::string_view kNames[] = {"None", "Ghosted", "Solid"};
constexpr WT_Text_Choice kKinds{kNames, static_cast<std::uint8_t>(WT_Text_Background::Kind::None)};

}  // namespace

WT_Result WT_Text_Background::materialize(const WT_Opcode& opcode, WT_Stream_File& file) {
    if (!opcode.is_extended()) return WT_Result::Wrong_Opcode_Kind;

    WT_TRY(operand_.run([&] { return kKinds.read(opcode, file, background_); },
                        [&] {
                            return opcode.is_extended_binary() ? file.read_int32(offset_)
                                                               : file.read_ascii_integer(offset_);
                        },
                        [&] { return opcode.finish_operand(file); }));
    return complete();
}

WT_Result WT_Text_Background::serialize(WT_Stream_File& file) const {
    WT_TRY(file.write_preamble());
    if (file.options().binary_output) {
        return file.write_binary_object(EXBO_TEXT_BACKGROUND, background_, offset_);
    }
    return file.write_ascii(WT_Line_Break::Plain, EXAO_TEXT_BACKGROUND, ' ',
                            kKinds.name_of(background_), ' ', offset_, ')');
}
