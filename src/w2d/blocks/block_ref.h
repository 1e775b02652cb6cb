#pragma once

#include "w2d/stream/attribute.h"

// PENDING
class WT_BlockRef final : public WT_Attribute_Class<WT_BlockRef, WT_Object::ID::BlockRef> {
public:
    WT_BlockRef() = default;
    explicit WT_BlockRef(WT_Extended_Binary_Opcode /*format*/) {}
    WT_Result materialize(const WT_Opcode&, WT_Stream_File&) override {
        return WT_Result::Not_Supported;
    }
    WT_Result serialize(WT_Stream_File&) const override { return WT_Result::Not_Supported; }
    bool same_as(const WT_BlockRef&) const { return true; }
};
