#pragma once

#include "w2d/stream/drawable.h"

// PENDING
class WT_Polytriangle final
    : public WT_Class<WT_Polytriangle, WT_Object::ID::Polytriangle, WT_Drawable> {
public:
    WT_Result materialize(const WT_Opcode&, WT_Stream_File&) override {
        return WT_Result::Not_Supported;
    }
    WT_Result serialize(WT_Stream_File&) const override { return WT_Result::Not_Supported; }
};
