/*
 * Reads, writes and converts the description of a plotted sheet: its size, its printable area and
 * the matrix that places the drawing on it. The operand is read as a fixed series of steps, and
 * serialize must write the fields in that same order. Whether a rotation is present, and in what
 * form, depends on the version of the stream. After reading, default_process stores the object in
 * the current rendition, and converts lengths and matrix first if the file's options ask for it.
 */
#include "w2d/metadata/plot_info.h"

#include <algorithm>
#include <array>

#include "w2d/attributes/attribute_state.h"
#include "w2d/stream/stream_file.h"

namespace {

constexpr int kFirstVersionWithoutRotation = 37;
constexpr int kLastVersionWithoutRotation = 39;
constexpr int kRotationInDegrees = 41;

constexpr double kMillimetersPerInch = 25.4;

// Both ends of the gap belong to it: 36 and 40 have a rotation, 37 and 39 have none.
bool has_rotation(int version) {
    return version < kFirstVersionWithoutRotation || version > kLastVersionWithoutRotation;
}

/// Reads a word and tells whether it is `expected`, in any case.
WT_Result read_word(WT_Stream_File& file, const char* expected, bool& matches) {
    WT_Text_String word;
    WT_TRY(word.materialize(file));
    // Another word than the expected one is no error. The caller gets false and takes its other
    // choice, so anything but "mm" means inches.
    matches = word.equals_no_case(expected);
    return WT_Result::Ok;
}

double printable_length(const WT_Paper& paper) {
    return std::max(paper.upper_right.x - paper.lower_left.x,
                    paper.upper_right.y - paper.lower_left.y);
}

/// Converts one side of a paper, and keeps the margin at its far end.
void convert_side(double& length, double& printable_end) {
    // A width of 8.5 whose printable area ends at 8.25 has a margin of 0.25. It becomes 215.9 and
    // 215.65: the margin is carried over as it is, not multiplied.
    const double margin = length - printable_end;
    length *= kMillimetersPerInch;
    printable_end = length - margin;
}

}  // namespace

WT_Result WT_Plot_Info::materialize(const WT_Opcode& opcode, WT_Stream_File& file) {
    const auto real = [&](double& value) {
        return [&file, &value] { return file.read_ascii_double(value); };
    };
    WT_TRY(operand_.run([&] { return read_word(file, "show", show_); },
                        [&] { return read_rotation(file); }, [&] { return read_units(file); },
                        real(paper_.width), real(paper_.height), real(paper_.lower_left.x),
                        real(paper_.lower_left.y), real(paper_.upper_right.x),
                        real(paper_.upper_right.y), [&] { return to_paper_.materialize(file); },
                        [&] { return opcode.skip_operand(file); }));
    return complete();
}

WT_Result WT_Plot_Info::read_rotation(WT_Stream_File& file) {
    constexpr std::int32_t kQuarterTurn = WT_Transform::kQuarterTurn;
    if (file.stream_version() >= kRotationInDegrees) {
        std::int32_t degrees = 0;
        WT_TRY(file.read_ascii_integer(degrees));
        // The quotient becomes an integer before it is multiplied again, so the result is a whole
        // number of quarter turns.
        rotation_ = to_coordinate(static_cast<double>(degrees) / kQuarterTurn + 0.5) * kQuarterTurn;
    } else if (has_rotation(file.stream_version())) {
        bool flipped = false;
        WT_TRY(read_word(file, "flipped", flipped));
        rotation_ = flipped ? kQuarterTurn : 0;
    }
    return WT_Result::Ok;
}

WT_Result WT_Plot_Info::read_units(WT_Stream_File& file) {
    bool metric = false;
    WT_TRY(read_word(file, "mm", metric));
    paper_.units = metric ? WT_Paper_Units::Millimeters : WT_Paper_Units::Inches;
    return WT_Result::Ok;
}

WT_Result WT_Plot_Info::serialize(WT_Stream_File& file) const {
    const bool metric = paper_.units == WT_Paper_Units::Millimeters;
    const std::array lengths{paper_.width,        paper_.height,        paper_.lower_left.x,
                             paper_.lower_left.y, paper_.upper_right.x, paper_.upper_right.y};
    // Units and numbers are checked before the preamble, so that a refused object leaves nothing
    // in the stream.
    if (!metric && paper_.units != WT_Paper_Units::Inches) return WT_Result::Not_Supported;
    if (!all_finite(lengths) || !all_finite(to_paper_.values())) return WT_Result::Not_Supported;

    WT_TRY(file.write_preamble());
    WT_TRY(
        file.write_ascii(WT_Line_Break::Plain, EXAO_DEFINE_PLOT_INFO, show_ ? " show " : " hide "));
    if (has_rotation(file.target_version())) {
        WT_TRY(file.write_ascii(file.options().transform.rotation, ' '));
    }
    WT_TRY(file.write(metric ? "mm " : "in "));
    for (const double length : lengths) WT_TRY(file.write_ascii(length, ' '));
    WT_TRY(to_paper_.serialize(file));
    return file.write(")");
}

WT_Result WT_Plot_Info::default_process(WT_Plot_Info& info, WT_Stream_File& file) {
    if (file.options().convert_units && info.paper_units() != WT_Paper_Units::Inches) {
        // This changes info itself, so the caller's object has the converted lengths too.
        info.convert_to_millimeters();
    }
    file.current_attribute_state().plot_info() = info;
    return WT_Result::Ok;
}

void WT_Plot_Info::convert_to_millimeters() {
    // Cancels out, but for the rounding.
    constexpr double kAllowance = 1.1;

    const double before = kAllowance * printable_length(paper_);
    convert_side(paper_.width, paper_.upper_right.x);
    convert_side(paper_.height, paper_.upper_right.y);
    const double after = kAllowance * printable_length(paper_);

    double& scale = to_paper_(0, 0);
    // Keeps the extent of the drawing, before / scale, and fits it to the new length. A letter
    // sheet's printable height goes from 10.5 to 279.15 - 0.25 = 278.9, so a scale of 2 becomes
    // about 53.1. A zero in either place would be divided by, so the scale then stays.
    if (before != 0 && scale != 0) scale = after / (before / scale);
    // Both axes get the one scale, even where it was not changed above.
    to_paper_(1, 1) = scale;
}
