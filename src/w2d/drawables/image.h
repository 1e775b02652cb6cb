#pragma once

#include "w2d/stream/drawable.h"

// PENDING
class WT_Image final : public WT_Class<WT_Image, WT_Object::ID::Image, WT_Drawable> {
public:
    WT_Image() = default;
    explicit WT_Image(WT_Extended_Binary_Opcode /*format*/) {}
    WT_Result materialize(const WT_Opcode&, WT_Stream_File&) override {
        return WT_Result::Not_Supported;
    }
    WT_Result serialize(WT_Stream_File&) const override { return WT_Result::Not_Supported; }
};

// PENDING
class WT_PNG_Group4_Image final
    : public WT_Class<WT_PNG_Group4_Image, WT_Object::ID::PNG_Group4_Image, WT_Drawable> {
public:
    WT_PNG_Group4_Image() = default;
    explicit WT_PNG_Group4_Image(WT_Extended_Binary_Opcode /*format*/) {}
    WT_Result materialize(const WT_Opcode&, WT_Stream_File&) override {
        return WT_Result::Not_Supported;
    }
    WT_Result serialize(WT_Stream_File&) const override { return WT_Result::Not_Supported; }
};
