/*
 * Reads and writes the view to be shown first, given either as a box or as the name of a named
 * view. Reading looks a name up in the current rendition's list, while sync looks in the desired
 * one and has the named view written ahead of the view that refers to it. Changes are judged by
 * the box alone.
 */
#include "w2d/metadata/view.h"

#include "w2d/attributes/attribute_state.h"
#include "w2d/stream/stream_file.h"

WT_Result WT_View::materialize(const WT_Opcode& opcode, WT_Stream_File& file) {
    if (!opcode.is_extended_ascii()) return WT_Result::Wrong_Opcode_Kind;

    WT_TRY(operand_.run([&] { return read_form(file); },
                        [&] {
                            // The form was settled by the step before, which only peeked, so the
                            // name or the box is read from its first byte.
                            return is_named_ ? read_name(file)
                                             : file.read_ascii_box(box_.minimum, box_.maximum);
                        },
                        [&] { return opcode.skip_operand(file); }));
    box_ = {file.options().mapped(box_.minimum), file.options().mapped(box_.maximum)};
    return complete();
}

WT_Result WT_View::read_form(WT_Stream_File& file) {
    std::uint8_t first = 0;
    WT_TRY(file.peek_past_white_space(first));
    // The last two begin a name in UTF-16.
    is_named_ = first == '\'' || first == '"' || first == '{';
    return WT_Result::Ok;
}

WT_Result WT_View::read_name(WT_Stream_File& file) {
    const WT_Named_View_List& list =
        file.current_attribute_state().drawing_metadata().named_views();
    // With no named views at all, a name cannot be resolved, so it is refused before it is read.
    if (list.is_empty()) return WT_Result::Corrupt_Data;

    WT_TRY(name_.materialize(file));
    // An empty name is accepted without a search, and box_ keeps the value it had.
    if (name_.is_empty()) return WT_Result::Ok;

    const WT_Named_View* named = list.find(name_);
    if (!named || !named->box()) return WT_Result::Corrupt_Data;
    box_ = *named->box();
    return WT_Result::Ok;
}

WT_Result WT_View::skip_operand(const WT_Opcode& opcode, WT_Stream_File& file) {
    return opcode.skip_operand(file);
}

WT_Result WT_View::serialize(WT_Stream_File& file) const {
    if (is_named_ && !name_.is_writable()) return WT_Result::Not_Supported;
    WT_TRY(file.write_preamble());
    if (!is_named_) {
        // Without a transform, corners (30, 40) and (10, 20) are written as (10, 20) and (30, 40).
        const WT_View_Box box = box_.as_written(file.options());
        return file.write_ascii(WT_Line_Break::Plain, EXAO_SET_VIEW, ' ', box.minimum, ' ',
                                box.maximum, ')');
    }
    WT_TRY(file.write_ascii(WT_Line_Break::Plain, EXAO_SET_VIEW, ' '));
    WT_TRY(name_.serialize(file, true));
    return file.write(")");
}

WT_Result WT_View::sync(WT_Stream_File& file) const {
    // A view with another name but the same box is therefore not written.
    if (same_as(file.current_attribute_state().drawing_settings().view())) return WT_Result::Ok;

    if (is_named_) {
        const WT_Named_View* named =
            file.desired_attribute_state().drawing_metadata().named_views().find(name_);
        if (!named) return WT_Result::Named_View_Missing;
        WT_TRY(named->serialize(file));
    }
    // Done before serialize, whose preamble may sync attributes: by then same_as must hold, or
    // this view would be written again from within its own write.
    WT_TRY(default_process(*this, file));
    return serialize(file);
}

WT_Result WT_View::default_process(const WT_View& view, WT_Stream_File& file) {
    WT_View& current = file.current_attribute_state().drawing_settings().view();
    // Member by member, since assigning the whole view would also bring along is_named_ and
    // operand_.
    current.name_ = view.name_;
    current.box_ = view.box_;
    return WT_Result::Ok;
}
