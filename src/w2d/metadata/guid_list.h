/*
 * Declares a list of GUIDs together with the state of reading it: the operand's steps, the count
 * still due and the GUID in hand.
 */
#pragma once

#include "w2d/blocks/guid.h"
#include "w2d/stream/item_list.h"
#include "w2d/stream/opcode.h"

/// Identifiers, in stream order.
class WT_Guid_List final : public WT_Class<WT_Guid_List, WT_Object::ID::Guid_List>,
                           public WT_Item_List<WT_Guid> {
public:
    void add(const WT_Guid& guid) { add_tail(guid); }

    /// The length of the whole binary object.
    std::size_t binary_size() const;

    WT_Result materialize(const WT_Opcode& opcode, WT_Stream_File& file) override;
    WT_Result serialize(WT_Stream_File& file) const override;

private:
    // The four bytes of the count and a fixed size per GUID: three take 4 + 3 × kBinarySize.
    std::size_t data_size() const { return sizeof guids_due_ + count() * WT_Guid::kBinarySize; }
    WT_Result read_guids(WT_Stream_File& file);

    WT_Sequence operand_;
    std::int32_t guids_due_ = 0;
    WT_Sequence guid_steps_;
    WT_Opcode guid_opcode_;
    WT_Guid guid_;
};
