#pragma once

#include "w2d/stream/object.h"

// PENDING
class WT_Units final : public WT_Class<WT_Units, WT_Object::ID::Units> {
public:
    WT_Result materialize(const WT_Opcode&, WT_Stream_File&) override {
        return WT_Result::Not_Supported;
    }
    WT_Result serialize(WT_Stream_File&) const override { return WT_Result::Not_Supported; }
};
