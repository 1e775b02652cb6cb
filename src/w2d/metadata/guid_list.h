#pragma once

#include "w2d/stream/object.h"

// PENDING
class WT_Guid_List final : public WT_Class<WT_Guid_List, WT_Object::ID::Guid_List> {
public:
    WT_Result materialize(const WT_Opcode&, WT_Stream_File&) override {
        return WT_Result::Not_Supported;
    }
    WT_Result serialize(WT_Stream_File&) const override { return WT_Result::Not_Supported; }
};
