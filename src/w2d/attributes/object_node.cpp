/*
 * Reads and writes object nodes in a full form, which can carry a name, and in short forms that
 * give only a number or a step. Reading counts steps from the file's current node. Writing counts
 * them from the number last written, which is kept both in the node object and in the file's
 * attribute state. The file's node list tells whether a number still has to be introduced by its
 * full form.
 */
#include "w2d/attributes/object_node.h"

#include <cstdlib>
#include <limits>

#include "w2d/attributes/attribute_state.h"
#include "w2d/stream/stream_file.h"

WT_Result WT_Object_Node::materialize(const WT_Opcode& opcode, WT_Stream_File& file) {
    WT_TRY(opcode.is_single_byte() ? read_short_form(opcode, file) : read_full_form(opcode, file));
    return complete();
}

WT_Result WT_Object_Node::read_short_form(const WT_Opcode& opcode, WT_Stream_File& file) {
    // The 32-bit form replaces this base and the other two add to it: after node 7, the automatic
    // form gives 8 and a step of -3 gives 4.
    std::int32_t base = file.current_attribute_state().object_node().number();
    std::int16_t step = 0;
    switch (opcode.byte()) {
        case SBBO_OBJECT_NODE_AUTO: step = 1; break;
        case SBBO_OBJECT_NODE_16: WT_TRY(file.read_int16(step)); break;
        case SBBO_OBJECT_NODE_32: WT_TRY(file.read_int32(base)); break;
        default: return WT_Result::Wrong_Opcode_Kind;
    }
    set_number(static_cast<std::int32_t>(std::int64_t{base} + step));
    return WT_Result::Ok;
}

WT_Result WT_Object_Node::serialize(WT_Stream_File& file) const {
    WT_TRY(file.dump_delayed_drawable());
    // An older target still gets its delayed drawable written, but the numbers last written stay
    // as they were.
    if (file.target_version() < WT_Version::kPackages) return WT_Result::Ok;

    if (name().is_empty() || file.object_node_list().find(number())) {
        WT_TRY(write_short_form(file));
    } else {
        WT_TRY(write_full_form(EXAO_OBJECT_NODE, file));
        file.object_node_list().add(*this);
    }
    // Both records must move together, as a step is written only while they agree. The numbers are
    // assigned directly because copying a `Previous` changes nothing.
    previous_.number = number();
    file.current_attribute_state().object_node().previous_.number = number();
    return WT_Result::Ok;
}

WT_Result WT_Object_Node::write_short_form(WT_Stream_File& file) const {
    if (!file.options().binary_output) {
        return file.write_ascii(WT_Line_Break::Plain, EXAO_OBJECT_NODE, ' ', number(), ')');
    }

    // A reader counts from the last node of the stream, which another object may have written.
    const std::int32_t base = file.current_attribute_state().object_node().previous_.number;
    const std::int64_t step = std::int64_t{number()} - base;
    // A negative base means that no node has been written yet. If this object last wrote 7, then 8
    // takes the automatic form, 4 a step of -3, and 40000 its full number, since 39993 exceeds
    // 32767.
    if (base < 0 || base != previous_.number ||
        std::abs(step) > std::numeric_limits<std::int16_t>::max()) {
        return file.write_binary(SBBO_OBJECT_NODE_32, number());
    }
    if (step == 1) return file.write_byte(SBBO_OBJECT_NODE_AUTO);
    return file.write_binary(SBBO_OBJECT_NODE_16, static_cast<std::int16_t>(step));
}

WT_Result WT_Object_Node::default_process(WT_Object_Node& node, WT_Stream_File& file) {
    WT_TRY(WT_Attribute::default_process(node, file));
    file.object_node_list().add(node);
    return WT_Result::Ok;
}

const WT_Object_Node& WT_Object_Node_List::add(const WT_Object_Node& node) {
    const WT_Object_Node& added = WT_Label_List::add(node);
    // The index keeps the address of the list's own copy, so it relies on the list not moving its
    // entries.
    if (!added.name().is_empty()) not_yet_indexed_.push_back(&added);
    return added;
}

const WT_Object_Node* WT_Object_Node_List::find(const WT_Text_String& name) const {
    // Nodes are taken in the order of adding, so the latest one wins a repeated name.
    for (const WT_Object_Node* node : not_yet_indexed_)
        by_name_.insert_or_assign(node->name(), node);
    not_yet_indexed_.clear();

    const auto found = by_name_.find(name);
    return found == by_name_.end() ? nullptr : found->second;
}
