/*
 * Reads and writes layers, using the file's layer list to decide whether the name must go out with
 * the number.
 */
#include "w2d/attributes/layer.h"

#include "w2d/stream/stream_file.h"

WT_Result WT_Layer::materialize(const WT_Opcode& opcode, WT_Stream_File& file) {
    take_serial(file);
    if (opcode.byte() == SBBO_SET_LAYER) {
        std::int32_t count = 0;
        WT_TRY(file.read_count(count));
        set_number(count);
    } else {
        WT_TRY(read_full_form(opcode, file));
    }
    return complete();
}

WT_Result WT_Layer::skip_operand(const WT_Opcode& opcode, WT_Stream_File& file) {
    // The base would skip the short form through materialize, which uses up a serial, so that form
    // is read here into a local instead.
    if (opcode.byte() != SBBO_SET_LAYER) return WT_Label::skip_operand(opcode, file);
    std::int32_t count = 0;
    return file.read_count(count);
}

WT_Result WT_Layer::serialize(WT_Stream_File& file) const {
    WT_TRY(file.write_preamble());

    if (!file.layer_list().find(number())) {
        WT_TRY(write_full_form(EXAO_SET_LAYER, file));
        // Entered only after the full form has been written, so a failed write does not make the
        // layer count as known.
        file.layer_list().add(*this);
        return WT_Result::Ok;
    }
    if (!file.options().binary_output) {
        return file.write_ascii(WT_Line_Break::Plain, EXAO_SET_LAYER, ' ', number(), " )");
    }
    if (number() < 1 || number() > WT_Stream_File::kMaxCount) {
        return write_full_form(EXAO_SET_LAYER, file);
    }
    WT_TRY(file.write_byte(SBBO_SET_LAYER));
    return file.write_count(number());
}

WT_Result WT_Layer::default_process(WT_Layer& layer, WT_Stream_File& file) {
    // A layer that the base turns down does not reach the list.
    WT_TRY(WT_Attribute::default_process(layer, file));
    file.layer_list().add(layer);
    return WT_Result::Ok;
}
