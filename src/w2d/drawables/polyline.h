#pragma once

#include "w2d/stream/drawable.h"

// PENDING
class WT_Polyline final : public WT_Class<WT_Polyline, WT_Object::ID::Polyline, WT_Drawable> {
public:
    WT_Result materialize(const WT_Opcode&, WT_Stream_File&) override {
        return WT_Result::Not_Supported;
    }
    WT_Result serialize(WT_Stream_File&) const override { return WT_Result::Not_Supported; }
};
