#pragma once

#include "w2d/stream/object.h"

// PENDING
class WT_Password final : public WT_Class<WT_Password, WT_Object::ID::Password> {
public:
    WT_Result materialize(const WT_Opcode&, WT_Stream_File&) override {
        return WT_Result::Not_Supported;
    }
    WT_Result serialize(WT_Stream_File&) const override { return WT_Result::Not_Supported; }
};
