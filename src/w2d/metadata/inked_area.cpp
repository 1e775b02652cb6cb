/*
 * Reads and writes the corners of the inked area, which has a text form alone and is written for
 * target versions below kPackages.
 */
#include "w2d/metadata/inked_area.h"

#include "w2d/stream/stream_file.h"

WT_Result WT_Inked_Area::materialize(const WT_Opcode& opcode, WT_Stream_File& file) {
    if (!opcode.is_extended_ascii()) return WT_Result::Wrong_Opcode_Kind;
    // An object that has been read once refuses a second operand.
    if (materialized()) return WT_Result::Not_Supported;

    WT_TRY(operand_.run([&] { return file.read_ascii_points(kCornerCount, points_); },
                        [&] { return opcode.skip_operand(file); }));
    return complete();
}

bool WT_Inked_Area::has_form_at(int version) const {
    // kPackages itself is already without the form.
    return version < WT_Version::kPackages;
}

WT_Result WT_Inked_Area::serialize(WT_Stream_File& file) const {
    if (!has_form_at(file.target_version())) return WT_Result::Not_Applicable;

    WT_TRY(file.write_preamble());
    WT_TRY(file.write_line_break());
    if (points_.empty()) return WT_Result::Ok;

    // The mapping works on a copy, so the object keeps its own coordinates and can be written
    // again with other options.
    std::vector<WT_Point32> corners = points_;
    for (WT_Point32& corner : corners) corner = file.options().mapped(corner);
    WT_TRY(file.write_ascii(EXAO_SET_INKED_AREA, ' '));
    WT_TRY(file.write_ascii_points(corners));
    return file.write(")");
}
