#include "w2d/text/text_alignment.h"

#include "w2d/stream/stream_file.h"
#include "w2d/text/text_choice.h"

namespace {

template <class Alignment>
struct Axis;

template <>
struct Axis<WT_Horizontal_Alignment> {
    static constexpr auto kToken = EXAO_TEXT_HALIGN;
    static constexpr auto kOpcode = EXBO_TEXT_HALIGN;
    static constexpr std::string_view kNames[] = {"Left", "Center", "Right"};
};

template <>
struct Axis<WT_Vertical_Alignment> {
    static constexpr auto kToken = EXAO_TEXT_VALIGN;
    static constexpr auto kOpcode = EXBO_TEXT_VALIGN;
    static constexpr std::string_view kNames[] = {"Descentline", "Baseline", "Halfline", "Capline",
                                                  "Ascentline"};
};

template <auto kDefault>
constexpr WT_Text_Choice kChoice{Axis<decltype(kDefault)>::kNames,
                                 static_cast<std::uint8_t>(kDefault)};

}  // namespace

template <class Alignment, Alignment kDefault>
WT_Result WT_Text_Alignment<Alignment, kDefault>::materialize(const WT_Opcode& opcode,
                                                              WT_Stream_File& file) {
    if (!opcode.is_extended()) return WT_Result::Wrong_Opcode_Kind;

    WT_TRY(operand_.run([&] { return kChoice<kDefault>.read(opcode, file, alignment_); },
                        [&] { return opcode.finish_operand(file); }));
    return complete();
}

template <class Alignment, Alignment kDefault>
WT_Result WT_Text_Alignment<Alignment, kDefault>::serialize(WT_Stream_File& file) const {
    WT_TRY(file.write_preamble());
    if (file.options().binary_output) {
        return file.write_binary_object(Axis<Alignment>::kOpcode, alignment_);
    }
    return file.write_ascii(WT_Line_Break::Plain, Axis<Alignment>::kToken, ' ',
                            kChoice<kDefault>.name_of(alignment_), ')');
}

template class WT_Text_Alignment<WT_Horizontal_Alignment, WT_Horizontal_Alignment::Left>;
template class WT_Text_Alignment<WT_Vertical_Alignment, WT_Vertical_Alignment::Baseline>;
