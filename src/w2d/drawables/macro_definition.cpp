/*
 * Reads and writes a numbered macro definition: index, scale, then the nested objects that
 * WT_Object_Stream handles. Both directions give the definition a fill of its own and put the
 * surrounding one back afterwards. While reading, each finished item passes through accept before
 * it is stored.
 */
#include "w2d/drawables/macro_definition.h"

#include "w2d/attributes/attribute_state.h"
#include "w2d/stream/stream_file.h"

WT_Result WT_Macro_Definition::materialize(const WT_Opcode& opcode, WT_Stream_File& file) {
    if (!opcode.is_extended_ascii()) return WT_Result::Wrong_Opcode_Kind;

    WT_Fill& fill = file.current_attribute_state().fill();
    const WT_Scoped_Setting own_fill(fill, WT_Fill(inner_fill_));
    const WT_Result result = operand_.run(
        [&] { return file.read_ascii_uint16(index_); },
        [&] { return file.read_ascii_integer(scale_); }, [&] { return file.skip_white_space(); },
        [&] { return materialize_items(opcode, file); }, [&] { return opcode.expect_close(file); });
    // Saved before WT_TRY can return early and before own_fill restores the outer fill. If the
    // input stops after an item that switched the fill on, the next call resumes with true, not
    // with the initial false.
    inner_fill_ = fill.fill();
    WT_TRY(result);
    return complete();
}

// The fill tells a polygon from a polyline, which share their opcodes; the origin moves the last
// point that relative coordinates count from.
WT_Result WT_Macro_Definition::accept(WT_Object& object, WT_Stream_File& file) {
    // These two decide how the objects after them are read.
    if (object.object_id() == ID::Fill || object.object_id() == ID::Origin) {
        (void)object.process(file);
    }
    return WT_Result::Ok;
}

WT_Result WT_Macro_Definition::serialize(WT_Stream_File& file) const {
    WT_TRY(check_writable(file));

    // Comes after check_writable, so a refused definition leaves the desired fill untouched.
    file.desired_attribute_state().fill().set(false);
    WT_TRY(file.sync(RenditionBit::All));
    WT_TRY(file.dump_delayed_drawable());

    // A filled shape inside switches the fill on, which a reader undoes at the definition's end.
    const WT_Scoped_Setting desired_fill(file.desired_attribute_state().fill(), WT_Fill());
    const WT_Scoped_Setting current_fill(file.current_attribute_state().fill(), WT_Fill());
    WT_TRY(file.write_ascii(WT_Line_Break::Plain, EXAO_MACRO_DEFINITION, ' ', index_, ' ', scale_,
                            ' '));
    WT_TRY(serialize_items(file));
    return file.write(")");
}
