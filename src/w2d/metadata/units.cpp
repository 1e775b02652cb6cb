/*
 * Reads and writes the name of a unit with its matrix, and stores them in the metadata of the
 * current rendition.
 */
#include "w2d/metadata/units.h"

#include "w2d/attributes/attribute_state.h"
#include "w2d/stream/stream_file.h"

WT_Result WT_Units::materialize(const WT_Opcode& opcode, WT_Stream_File& file) {
    WT_TRY(operand_.run([&] { return units_name_.materialize(file); },
                        [&] { return units_transform_.materialize(file); },
                        [&] { return opcode.skip_operand(file); }));
    return complete();
}

WT_Result WT_Units::serialize(WT_Stream_File& file) const {
    const WT_Stream_Options& options = file.options();
    // The transform is applied to a copy, so the object stays as it is and can be written again,
    // also to a file with other options.
    WT_Matrix matrix = units_transform_;
    if (options.apply_transform) {
        matrix.translate_and_scale(options.transform);
        if (options.transform_units) matrix.rotate(matrix, options.transform.rotation);
    }
    // Checked after the transform, which can itself make a value infinite, and before the first
    // byte is written.
    if (!all_finite(matrix.values())) return WT_Result::Not_Supported;

    WT_TRY(file.write_preamble());
    WT_TRY(file.write_ascii(WT_Line_Break::Plain, EXAO_DEFINE_UNITS, ' ', units_name_, ' '));
    WT_TRY(matrix.serialize(file));
    return file.write(")");
}

WT_Result WT_Units::default_process(WT_Units& units, WT_Stream_File& file) {
    file.current_attribute_state().drawing_metadata().units() = units;
    return WT_Result::Ok;
}
