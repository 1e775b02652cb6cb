#include "w2d/drawables/group.h"

#include <limits>

#include "w2d/attributes/attribute_state.h"
#include "w2d/stream/stream_file.h"

namespace {

constexpr std::int32_t kUngroupedNode = 0;

bool has_group_form(int version) {
    return version < WT_Version::kPackages;
}

template <class... Pieces>
WT_Result write_group_opcode(WT_Stream_File& file, const Pieces&... pieces) {
    if (!has_group_form(file.target_version())) return WT_Result::Not_Applicable;

    WT_TRY(file.write_preamble());
    return file.write_ascii(WT_Line_Break::Plain, pieces..., ')');
}

}  // namespace

bool WT_Group_Begin::has_form_at(int version) const {
    return has_group_form(version);
}

bool WT_Group_End::has_form_at(int version) const {
    return has_group_form(version);
}

WT_Result WT_Group_Begin::materialize(const WT_Opcode& opcode, WT_Stream_File& file) {
    if (!opcode.is_extended_ascii()) return WT_Result::Wrong_Opcode_Kind;
    WT_TRY(operand_.run([&] { return name_.materialize(file); },
                        [&] { return opcode.skip_operand(file); }));

    WT_Object_Node_List& nodes = file.object_node_list();
    const WT_Object_Node* node = nodes.find(name_);
    if (!node) {
        const std::int32_t largest = nodes.largest_number().value_or(-1);
        if (largest == std::numeric_limits<std::int32_t>::max()) return WT_Result::Corrupt_Data;
        node = &nodes.add(WT_Object_Node(file, largest + 1, name_));
    }
    file.current_attribute_state().object_node() = *node;
    return complete();
}

WT_Result WT_Group_Begin::skip_operand(const WT_Opcode& opcode, WT_Stream_File& file) {
    return opcode.skip_ascii_operand(file);
}

WT_Result WT_Group_Begin::serialize(WT_Stream_File& file) const {
    return write_group_opcode(file, EXAO_SET_GROUP_BEGIN, ' ', name_);
}

WT_Result WT_Group_End::materialize(const WT_Opcode& opcode, WT_Stream_File& file) {
    WT_TRY(opcode.skip_ascii_operand(file));

    WT_Object_Node_List& nodes = file.object_node_list();
    const WT_Object_Node* node = nodes.find(kUngroupedNode);
    if (!node) node = &nodes.add(WT_Object_Node(file, kUngroupedNode));
    file.current_attribute_state().object_node() = *node;
    return complete();
}

WT_Result WT_Group_End::skip_operand(const WT_Opcode& opcode, WT_Stream_File& file) {
    return opcode.skip_ascii_operand(file);
}

WT_Result WT_Group_End::serialize(WT_Stream_File& file) const {
    return write_group_opcode(file, EXAO_SET_GROUP_END);
}
