/*
 * Converts a fill pattern between its id and its name in the stream, with an optional scale behind
 * the name. Reading takes the name, the options and the end of the operand in that order. Writing
 * refuses what it cannot express before any output, then stores the pattern as the current one,
 * which sync compares against to decide whether to write at all.
 */
#include "w2d/attributes/fill_pattern.h"

#include "w2d/attributes/attribute_state.h"
#include "w2d/attributes/name_table.h"
#include "w2d/stream/stream_file.h"

namespace {

// The index is the id, as with Crosshatch at index 3, so the order must follow the enumerators.
constexpr std::string_view kNames[] = {
    "",           "Solid",       "Checkerboard", "Crosshatch",    "Diamonds",     "Horizontal Bars",
    "Slant Left", "Slant Right", "Square Dots",  "Vertical Bars", "User Defined",
};
constexpr WT_Name_Table kPatterns(kNames);

}  // namespace

WT_Result WT_Fill_Pattern::materialize(const WT_Opcode& opcode, WT_Stream_File& file) {
    if (!opcode.is_extended_ascii()) return WT_Result::Wrong_Opcode_Kind;

    WT_TRY(operand_.run([&] { return read_name(file); }, [&] { return read_options(file); },
                        [&] { return opcode.skip_operand(file); }));
    return complete();
}

WT_Result WT_Fill_Pattern::read_name(WT_Stream_File& file) {
    std::optional<std::int32_t> id;
    WT_TRY(kPatterns.read(file, id));
    id_ = Pattern{id.value_or(Solid)};
    return WT_Result::Ok;
}

WT_Result WT_Fill_Pattern::read_options(WT_Stream_File& file) {
    return option_code_.read_options(file, [&](const WT_Opcode& option) -> WT_Result {
        // Only the scale is taken here; another token ends the read with an error, unlike in a
        // line style, which passes over unknown options.
        if (option.token() != WT_Line_Style_Option::kFillScaleToken) {
            return WT_Result::Not_Supported;
        }
        return scale_.materialize_option(*this, option, file);
    });
}

WT_Result WT_Fill_Pattern::skip_operand(const WT_Opcode& opcode, WT_Stream_File& file) {
    return opcode.skip_ascii_operand(file);
}

WT_Result WT_Fill_Pattern::serialize(WT_Stream_File& file) const {
    const auto name = kPatterns.name_of(id_);
    if (!name || !scale_.is_writable()) return WT_Result::Not_Supported;

    // A reader takes the whole pattern, so a scale goes out even when it is the one in force.
    const bool with_scale = scale_.is_present();
    WT_TRY(with_scale ? file.write_preamble() : file.dump_delayed_drawable());

    WT_TRY(
        file.write_ascii(WT_Line_Break::Plain, EXAO_SET_FILL_PATTERN, ' ', WT_Text_String(*name)));
    if (with_scale) {
        WT_TRY(file.write(" "));
        WT_TRY(scale_.serialize_option(*this, file));
    }
    // The whole object is copied, so a pattern without a scale also clears the scale held before.
    file.current_attribute_state().fill_pattern() = *this;
    return file.write(")");
}

WT_Result WT_Fill_Pattern::sync(WT_Stream_File& file) const {
    return same_as(file.current_attribute_state().fill_pattern()) ? WT_Result() : serialize(file);
}
