/*
 * Reads named views from a stream, writes them back and keeps them in a list that is searched by
 * name. A view that has been read goes through default_process into the list of the current
 * rendition, where a later view can look up its box. Each view carries a flag that says whether it
 * has been written, so one that is reached both directly and through the list comes out once.
 */
#include "w2d/metadata/named_view.h"

#include "w2d/attributes/attribute_state.h"
#include "w2d/stream/stream_file.h"

namespace {

/// Unlike any other point, a corner that is read is moved before it is scaled, and never turned.
WT_Point32 mapped_corner(WT_Point32 corner, const WT_Stream_Options& options) {
    if (!options.apply_transform) return corner;

    // With a translation of 5 and a scale of 2, a coordinate of 10 becomes (10 + 5) * 2 = 30. The
    // sum is made in double, so it cannot overflow a 32-bit integer.
    const WT_Transform& transform = options.transform;
    const double x = static_cast<double>(corner.x) + transform.translation.x;
    const double y = static_cast<double>(corner.y) + transform.translation.y;
    return {to_coordinate(x * transform.x_scale), to_coordinate(y * transform.y_scale)};
}

}  // namespace

void WT_Named_View::set_box(WT_View_Box box) {
    box_ = box;
    written_.is_set = false;
}

WT_Result WT_Named_View::materialize(const WT_Opcode& opcode, WT_Stream_File& file) {
    if (!opcode.is_extended_ascii()) return WT_Result::Wrong_Opcode_Kind;

    WT_TRY(operand_.run([&] { return read_box(file); }, [&] { return name_.materialize(file); },
                        [&] { return opcode.skip_operand(file); }));
    return complete();
}

WT_Result WT_Named_View::read_box(WT_Stream_File& file) {
    WT_Point32 first, second;
    WT_TRY(file.read_ascii_box(first, second));
    set_box({mapped_corner(first, file.options()), mapped_corner(second, file.options())});
    return WT_Result::Ok;
}

WT_Result WT_Named_View::skip_operand(const WT_Opcode& opcode, WT_Stream_File& file) {
    return opcode.skip_operand(file);
}

WT_Result WT_Named_View::serialize(WT_Stream_File& file) const {
    if (!box_) return WT_Result::Not_Supported;
    if (written_.is_set) return WT_Result::Ok;

    // The preamble may sync a view that refers to this one, and so write it.
    WT_TRY(file.write_preamble());
    if (written_.is_set) return WT_Result::Ok;

    const WT_View_Box box = box_->as_written(file.options());
    WT_TRY(file.write_ascii(WT_Line_Break::Plain, EXAO_DEFINE_NAMED_VIEW, ' ', box.minimum, ' ',
                            box.maximum, ' ', name_, ')'));
    // Set last, so that a view whose write failed still counts as unwritten.
    written_.is_set = true;
    return WT_Result::Ok;
}

WT_Result WT_Named_View::default_process(WT_Named_View& view, WT_Stream_File& file) {
    file.current_attribute_state().drawing_metadata().named_views().add(view);
    return WT_Result::Ok;
}

void WT_Named_View_List::add(const WT_Named_View& view) {
    // The entry is made first and entered last, so that list and index agree if memory fails.
    decltype(positions_) entry{{view.name(), count()}};
    add_tail(view);
    // merge leaves out a name that is already a key, so the first view keeps it: with A added at 0
    // and again at 1, both are in the list, and find gives item 0.
    positions_.merge(entry);
}

const WT_Named_View* WT_Named_View_List::find(const WT_Text_String& name) const {
    const auto entry = positions_.find(name);
    return entry == positions_.end() ? nullptr : &(*this)[entry->second];
}

WT_Result WT_Named_View_List::serialize(WT_Stream_File& file) const {
    WT_TRY(file.write_preamble());
    // The first view that fails, such as one without a box, ends the loop. On another call the
    // views already written are passed over by their flags.
    for (const WT_Named_View& view : *this) WT_TRY(view.serialize(file));
    return WT_Result::Ok;
}
