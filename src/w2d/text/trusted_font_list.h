#pragma once

#include "w2d/stream/object.h"

// PENDING
class WT_Trusted_Font_List final
    : public WT_Class<WT_Trusted_Font_List, WT_Object::ID::Trusted_Font_List> {
public:
    WT_Result materialize(const WT_Opcode&, WT_Stream_File&) override {
        return WT_Result::Not_Supported;
    }
    WT_Result serialize(WT_Stream_File&) const override { return WT_Result::Not_Supported; }
};
