#pragma once

#include "w2d/stream/object.h"

// PENDING
class WT_Embed final : public WT_Class<WT_Embed, WT_Object::ID::Embed> {
public:
    WT_Result materialize(const WT_Opcode&, WT_Stream_File&) override {
        return WT_Result::Not_Supported;
    }
    WT_Result serialize(WT_Stream_File&) const override { return WT_Result::Not_Supported; }
};
