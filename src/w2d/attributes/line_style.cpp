/*
 * Handles a set of options, each present or absent, and writes only those that matter against the
 * current state. serialize and sync share write; sync passes true for whole, so that options reset
 * here are written as well. Reading sets the options it meets in this object, and default_process
 * merges just the present ones into the current style, leaving the others as they were. After a
 * write the current style is updated to match.
 */
#include "w2d/attributes/line_style.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "w2d/attributes/attribute_state.h"
#include "w2d/stream/stream_file.h"

namespace {

template <std::size_t... kKinds>
auto default_options(std::index_sequence<kKinds...>) {
    // Option n has kind n, which lets write use the kind as an index into due.
    return std::array{WT_Line_Style_Option(static_cast<WT_Line_Style::Kind>(kKinds))...};
}

}  // namespace

WT_Line_Style::WT_Line_Style()
    : options_(default_options(std::make_index_sequence<WT_Line_Style_Option::kKindCount>())) {}

std::uint16_t WT_Line_Style::presence_mask() const {
    std::uint16_t mask = 0;
    for (const WT_Line_Style_Option& each : options_) mask |= each.presence_bit();
    return mask;
}

void WT_Line_Style::merge(const WT_Line_Style& other) {
    for (const WT_Line_Style_Option& each : other.options_) {
        if (each.is_present()) option_to_change(each.kind()).set(each.value());
    }
}

WT_Result WT_Line_Style::materialize(const WT_Opcode& opcode, WT_Stream_File& file) {
    if (!opcode.is_extended_ascii()) return WT_Result::Wrong_Opcode_Kind;

    WT_TRY(option_code_.read_options(
        file, [&](const WT_Opcode& token) { return read_option(token, file); }));
    WT_TRY(opcode.expect_close(file));
    return complete();
}

WT_Result WT_Line_Style::read_option(const WT_Opcode& token, WT_Stream_File& file) {
    const std::optional<Kind> kind = WT_Line_Style_Option::kind_of(token.token());
    if (kind) return option_to_change(*kind).materialize_option(*this, token, file);
    // An unknown option is passed over: an extended one has an operand to skip, others are
    // accepted as they are.
    return token.is_extended() ? token.skip_extended_operand(file) : WT_Result();
}

WT_Result WT_Line_Style::skip_operand(const WT_Opcode& opcode, WT_Stream_File& file) {
    return opcode.skip_ascii_operand(file);
}

WT_Result WT_Line_Style::serialize(WT_Stream_File& file) const {
    return write(file, false);
}

WT_Result WT_Line_Style::write(WT_Stream_File& file, bool whole) const {
    // Tested for all options before any output, so a refusal leaves no half-written opcode.
    if (!std::ranges::all_of(options_, &WT_Line_Style_Option::is_writable)) {
        return WT_Result::Not_Supported;
    }
    WT_Line_Style& current = file.current_attribute_state().line_style();
    // Worked out before current is updated below, because held refers into it and the last loop
    // still needs these answers.
    std::array<bool, WT_Line_Style_Option::kKindCount> due{};
    std::ranges::transform(options_, due.begin(), [&](const WT_Line_Style_Option& each) {
        const WT_Line_Style_Option& held = current.option(each.kind());
        return each.changes(held) || (whole && each.is_reset_in(held));
    });
    const auto is_due = [&](Kind kind) { return due[static_cast<std::size_t>(kind)]; };

    // Only the options of patterns bring a new block reference with them.
    const bool patterns = is_due(Kind::Adapt_Patterns) || is_due(Kind::Pattern_Scale);
    WT_TRY(patterns ? file.write_preamble() : file.dump_delayed_drawable());

    // With nothing due no opcode is written, yet the loop below still records the present options.
    if (std::ranges::any_of(due, std::identity())) {
        WT_TRY(file.write_ascii(WT_Line_Break::Plain, EXAO_SET_LINE_STYLE));
        for (const WT_Line_Style_Option& each : options_) {
            if (!is_due(each.kind())) continue;
            WT_TRY(file.write(" "));
            WT_TRY(each.serialize_option(*this, file));
        }
        WT_TRY(file.write(")"));
    }
    // A reader takes a default that is written as present.
    for (const WT_Line_Style_Option& each : options_) {
        if (each.is_present() || is_due(each.kind())) {
            current.option_to_change(each.kind()).set(each.value());
        }
    }
    return WT_Result::Ok;
}

WT_Result WT_Line_Style::sync(WT_Stream_File& file) const {
    const WT_Line_Style& current = file.current_attribute_state().line_style();
    const auto in_step = [&](const WT_Line_Style_Option& each) {
        const WT_Line_Style_Option& held = current.option(each.kind());
        // An option present here but absent in the current style calls for write even when neither
        // test above asks for output; write then emits nothing for that option and just marks it
        // present there.
        return !each.changes(held) && !each.is_reset_in(held) &&
               (held.is_present() || !each.is_present());
    };
    return std::ranges::all_of(options_, in_step) ? WT_Result() : write(file, true);
}

WT_Result WT_Line_Style::default_process(WT_Line_Style& style, WT_Stream_File& file) {
    file.current_attribute_state().line_style().merge(style);
    return WT_Result::Ok;
}
