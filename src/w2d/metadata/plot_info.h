#pragma once

#include "w2d/stream/object.h"

// PENDING
class WT_Plot_Info final : public WT_Class<WT_Plot_Info, WT_Object::ID::Plot_Info> {
public:
    WT_Result materialize(const WT_Opcode&, WT_Stream_File&) override {
        return WT_Result::Not_Supported;
    }
    WT_Result serialize(WT_Stream_File&) const override { return WT_Result::Not_Supported; }
};
