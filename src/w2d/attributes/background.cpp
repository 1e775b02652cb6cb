/*
 * Reads and writes the background colour as an extended ASCII opcode, whose operand is a colour
 * value or, when written with index mapping on, an index.
 */
#include "w2d/attributes/background.h"

#include "w2d/stream/stream_file.h"

WT_Result WT_Background::materialize(const WT_Opcode& opcode, WT_Stream_File& file) {
    if (!opcode.is_extended_ascii()) return WT_Result::Wrong_Opcode_Kind;

    // The colour comes first, then whatever is left of the operand up to its end.
    WT_TRY(operand_.run([&] { return file.read_ascii_color(color_, true); },
                        [&] { return opcode.skip_operand(file); }));
    return complete();
}

WT_Result WT_Background::skip_operand(const WT_Opcode& opcode, WT_Stream_File& file) {
    return opcode.skip_ascii_operand(file);
}

WT_Result WT_Background::serialize(WT_Stream_File& file) const {
    if (file.target_version() >= WT_Version::kPackages) return WT_Result::Ok;
    WT_TRY(file.write_preamble());

    if (!file.options().map_colors_to_index || color_.index() == WT_Color::kNoIndex) {
        return file.write_ascii(WT_Line_Break::Plain, EXAO_SET_BACKGROUND, ' ', color_.rgba(), ')');
    }
    // The colour map has to go out before the index, which means nothing to a reader without it.
    WT_TRY(file.sync(RenditionBit::Color_Map));
    return file.write_ascii(WT_Line_Break::Plain, EXAO_SET_BACKGROUND, ' ', color_.index(), ')');
}
