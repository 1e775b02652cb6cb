#pragma once

#include "w2d/stream/object.h"

// PENDING
class WT_Creation_Time final : public WT_Class<WT_Creation_Time, WT_Object::ID::Creation_Time> {
public:
    WT_Result materialize(const WT_Opcode&, WT_Stream_File&) override {
        return WT_Result::Not_Supported;
    }
    WT_Result serialize(WT_Stream_File&) const override { return WT_Result::Not_Supported; }
};

// PENDING
class WT_Modification_Time final
    : public WT_Class<WT_Modification_Time, WT_Object::ID::Modification_Time> {
public:
    WT_Result materialize(const WT_Opcode&, WT_Stream_File&) override {
        return WT_Result::Not_Supported;
    }
    WT_Result serialize(WT_Stream_File&) const override { return WT_Result::Not_Supported; }
};

// PENDING
class WT_Source_Creation_Time final
    : public WT_Class<WT_Source_Creation_Time, WT_Object::ID::Source_Creation_Time> {
public:
    WT_Result materialize(const WT_Opcode&, WT_Stream_File&) override {
        return WT_Result::Not_Supported;
    }
    WT_Result serialize(WT_Stream_File&) const override { return WT_Result::Not_Supported; }
};

// PENDING
class WT_Source_Modification_Time final
    : public WT_Class<WT_Source_Modification_Time, WT_Object::ID::Source_Modification_Time> {
public:
    WT_Result materialize(const WT_Opcode&, WT_Stream_File&) override {
        return WT_Result::Not_Supported;
    }
    WT_Result serialize(WT_Stream_File&) const override { return WT_Result::Not_Supported; }
};
