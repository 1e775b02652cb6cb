#pragma once

#include "w2d/metadata/guid_list.h"
#include "w2d/metadata/payload.h"

/// The bytes of a signature, and the identifiers that go with it, if any. The library only carries
/// them. From version 06.00 on a stream has none.
class WT_SignData final : public WT_Class<WT_SignData, WT_Object::ID::SignData> {
public:
    WT_SignData() = default;
    WT_SignData(WT_Guid_List guids, std::vector<std::uint8_t> data)
        : guids_(std::move(guids)), payload_(std::move(data)) {}

    const WT_Guid_List& guids() const { return guids_; }
    WT_Bytes data() const { return payload_.data(); }

    WT_Result materialize(const WT_Opcode& opcode, WT_Stream_File& file) override;
    WT_Result serialize(WT_Stream_File& file) const override;
    bool has_form_at(int version) const override;

private:
    WT_Result read_flag(const WT_Opcode& opcode, WT_Stream_File& file);

    WT_Guid_List guids_;
    WT_Payload payload_;

    WT_Sequence operand_;
    bool list_follows_ = false;
    WT_Opcode list_opcode_;
};
