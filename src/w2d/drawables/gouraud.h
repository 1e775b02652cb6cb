#pragma once

#include "w2d/stream/drawable.h"

// PENDING
class WT_Gouraud_Polyline final
    : public WT_Class<WT_Gouraud_Polyline, WT_Object::ID::Gouraud_Polyline, WT_Drawable> {
public:
    WT_Result materialize(const WT_Opcode&, WT_Stream_File&) override {
        return WT_Result::Not_Supported;
    }
    WT_Result serialize(WT_Stream_File&) const override { return WT_Result::Not_Supported; }
};

// PENDING
class WT_Gouraud_Polytriangle final
    : public WT_Class<WT_Gouraud_Polytriangle, WT_Object::ID::Gouraud_Polytriangle, WT_Drawable> {
public:
    WT_Result materialize(const WT_Opcode&, WT_Stream_File&) override {
        return WT_Result::Not_Supported;
    }
    WT_Result serialize(WT_Stream_File&) const override { return WT_Result::Not_Supported; }
};
