#pragma once

#include "w2d/stream/attribute.h"

// PENDING
class WT_User_Hatch_Pattern final
    : public WT_Attribute_Class<WT_User_Hatch_Pattern, WT_Object::ID::User_Hatch_Pattern> {
public:
    WT_Result materialize(const WT_Opcode&, WT_Stream_File&) override {
        return WT_Result::Not_Supported;
    }
    WT_Result serialize(WT_Stream_File&) const override { return WT_Result::Not_Supported; }
    bool same_as(const WT_User_Hatch_Pattern&) const { return true; }
};
