#pragma once

#include "w2d/stream/attribute.h"

// PENDING
class WT_Projection final : public WT_Attribute_Class<WT_Projection, WT_Object::ID::Projection> {
public:
    WT_Result materialize(const WT_Opcode&, WT_Stream_File&) override {
        return WT_Result::Not_Supported;
    }
    WT_Result serialize(WT_Stream_File&) const override { return WT_Result::Not_Supported; }
    bool same_as(const WT_Projection&) const { return true; }
};
