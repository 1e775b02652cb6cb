/*
 * Translates line patterns between ids, names and a binary count, and keeps the tracked dash
 * pattern in step with them. Reading accepts two spellings of a name, while writing uses only the
 * first. Since a line pattern ends the dash pattern in force, both sync and default_process reset
 * the current one before they pass control to the base class. In sync this happens only if the
 * line pattern differs from the current one.
 */
#include "w2d/attributes/line_pattern.h"

#include <algorithm>
#include <string>

#include "w2d/attributes/attribute_state.h"
#include "w2d/stream/stream_file.h"

namespace {

struct Names {
    std::string_view written;
    std::string_view short_form;
};

/// In the order of the ids.
constexpr Names kNames[] = {
    {"", ""},
    {"Solid", "----"},
    {"Dashed", "- -"},
    {"Dotted", "...."},
    {"Dash_Dot", "-.-."},
    {"Short_Dash", "- - "},
    {"Medium_Dash", "Medium_Dash"},
    {"Long_Dash", "Long_Dash"},
    {"Short_Dash_X2", "..."},
    {"Medium_Dash_X2", "Medium_Dash_X2"},
    {"Long_Dash_X2", "-- --"},
    {"Medium_Long_Dash", "Medium_Long_Dash"},
    {"Medium_Dash_Short_Dash_Short_Dash", "-..."},
    {"Long_Dash_Short_Dash", "Long_Dash_Short_Dash"},
    {"Long_Dash_Dot_Dot", "-..-.."},
    {"Long_Dash_Dot", "-.."},
    {"Medium_Dash_Dot_Short_Dash_Dot", "center"},
    {"Sparse_Dot", "phantom"},
    {"ISO_Dash", "__ __"},
    {"ISO_Dash_Space", "__    __"},
    {"ISO_Long_Dash_Dot", "____ . ____"},
    {"ISO_Long_Dash_Double_Dot", "____ .. ____"},
    {"ISO_Long_Dash_Triple_Dot", "____ ... ____"},
    {"ISO_Dot", ". . . . . . ."},
    {"ISO_Long_Dash_Short_Dash", "____ __ ____"},
    {"ISO_Long_Dash_Double_Short_Dash", "____ __ __ ____"},
    {"ISO_Dash_Dot", "__ . __"},
    {"ISO_Double_Dash_Dot", "__ __ . __ __"},
    {"ISO_Dash_Double_Dot", "__ . . __ . ."},
    {"ISO_Double_Dash_Double_Dot", "__ __ . . __ __"},
    {"ISO_Dash_Triple_Dot", "__ . . . __ . . ."},
    {"ISO_Double_Dash_Triple_Dot", "__ __ . . . __ __"},
    {"Decorated_Tracks", ""},
    {"Decorated_Wide_Tracks", ""},
    {"Decorated_Circle_Fence", ""},
    {"Decorated_Square_Fence", ""},
};
// Checks the number of rows, 36 for a last id of 35, but not their order; two swapped rows would
// compile and give wrong ids.
static_assert(std::size(kNames) == WT_Line_Pattern::Decorated_Square_Fence + 1);

}  // namespace

WT_Result WT_Line_Pattern::materialize(const WT_Opcode& opcode, WT_Stream_File& file) {
    if (opcode.is_single_byte()) {
        if (opcode.byte() != SBBO_SET_LINE_PATTERN) return WT_Result::Corrupt_Data;
        // An id such as 40 is kept as it is; serialize later refuses it.
        WT_TRY(file.read_count(id_));
    } else {
        if (!opcode.is_extended_ascii()) return WT_Result::Wrong_Opcode_Kind;
        WT_TRY(operand_.run([&] { return read_name(file); },
                            [&] { return opcode.skip_operand(file); }));
    }
    return complete();
}

WT_Result WT_Line_Pattern::read_name(WT_Stream_File& file) {
    std::string name;
    WT_TRY(file.read_quoted_string(name, WT_Text_String::kMaxOperandBytes));
    const Names* found = std::ranges::find_if(kNames, [&](const Names& names) {
        return name == names.written || name == names.short_form;
    });
    // The distance from the start of the table is the id: "center" matches the row at index 16,
    // which gives Medium_Dash_Dot_Short_Dash_Dot.
    id_ = found == std::end(kNames) ? Solid : static_cast<Pattern>(found - kNames);
    return WT_Result::Ok;
}

WT_Result WT_Line_Pattern::skip_operand(const WT_Opcode& opcode, WT_Stream_File& file) {
    // Skipping the single-byte form overwrites id_, because it is read like any other.
    return opcode.is_single_byte() ? materialize(opcode, file) : opcode.skip_ascii_operand(file);
}

WT_Result WT_Line_Pattern::serialize(WT_Stream_File& file) const {
    // Has to come first: it stops output for an id without a row and keeps the index into kNames
    // below within bounds.
    if (id_ < 0 || id_ >= std::ssize(kNames)) return WT_Result::Not_Supported;

    WT_TRY(file.write_preamble());
    WT_TRY(file.write_line_break());
    // Unnamed and Solid go out without the line style being brought up to date first.
    if (id_ > Solid) WT_TRY(file.sync(RenditionBit::Line_Style));

    if (file.options().binary_output && id_ != Unnamed) {
        WT_TRY(file.write_byte(SBBO_SET_LINE_PATTERN));
        return file.write_count(id_);
    }
    return file.write_ascii(EXAO_SET_LINE_PATTERN, ' ', WT_Text_String(kNames[id_].written), ')');
}

WT_Result WT_Line_Pattern::sync(WT_Stream_File& file) const {
    WT_Attribute_State& current = file.current_attribute_state();

    // The reader will drop its dash pattern, so the same one must be written anew afterwards.
    if (!same_as(current.line_pattern())) {
        current.dash_pattern() = WT_Dash_Pattern();
        file.desired_attribute_state().mark_changed(RenditionBit::Dash_Pattern);
    }
    return WT_Attribute::sync(file);
}

WT_Result WT_Line_Pattern::default_process(WT_Line_Pattern& pattern, WT_Stream_File& file) {
    // Unconditional, unlike in sync: a pattern read again with the same id still ends the dash
    // pattern.
    file.current_attribute_state().dash_pattern() = WT_Dash_Pattern();
    return WT_Attribute::default_process(pattern, file);
}
