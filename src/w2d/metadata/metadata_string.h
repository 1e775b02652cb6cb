#pragma once

#include "w2d/stream/object.h"

// PENDING
class WT_Author final : public WT_Class<WT_Author, WT_Object::ID::Author> {
public:
    WT_Result materialize(const WT_Opcode&, WT_Stream_File&) override {
        return WT_Result::Not_Supported;
    }
    WT_Result serialize(WT_Stream_File&) const override { return WT_Result::Not_Supported; }
};

// PENDING
class WT_Comments final : public WT_Class<WT_Comments, WT_Object::ID::Comments> {
public:
    WT_Result materialize(const WT_Opcode&, WT_Stream_File&) override {
        return WT_Result::Not_Supported;
    }
    WT_Result serialize(WT_Stream_File&) const override { return WT_Result::Not_Supported; }
};

// PENDING
class WT_Copyright final : public WT_Class<WT_Copyright, WT_Object::ID::Copyright> {
public:
    WT_Result materialize(const WT_Opcode&, WT_Stream_File&) override {
        return WT_Result::Not_Supported;
    }
    WT_Result serialize(WT_Stream_File&) const override { return WT_Result::Not_Supported; }
};

// PENDING
class WT_Creator final : public WT_Class<WT_Creator, WT_Object::ID::Creator> {
public:
    WT_Result materialize(const WT_Opcode&, WT_Stream_File&) override {
        return WT_Result::Not_Supported;
    }
    WT_Result serialize(WT_Stream_File&) const override { return WT_Result::Not_Supported; }
};

// PENDING
class WT_Description final : public WT_Class<WT_Description, WT_Object::ID::Description> {
public:
    WT_Result materialize(const WT_Opcode&, WT_Stream_File&) override {
        return WT_Result::Not_Supported;
    }
    WT_Result serialize(WT_Stream_File&) const override { return WT_Result::Not_Supported; }
};

// PENDING
class WT_Keywords final : public WT_Class<WT_Keywords, WT_Object::ID::Keywords> {
public:
    WT_Result materialize(const WT_Opcode&, WT_Stream_File&) override {
        return WT_Result::Not_Supported;
    }
    WT_Result serialize(WT_Stream_File&) const override { return WT_Result::Not_Supported; }
};

// PENDING
class WT_Source_Filename final
    : public WT_Class<WT_Source_Filename, WT_Object::ID::Source_Filename> {
public:
    WT_Result materialize(const WT_Opcode&, WT_Stream_File&) override {
        return WT_Result::Not_Supported;
    }
    WT_Result serialize(WT_Stream_File&) const override { return WT_Result::Not_Supported; }
};

// PENDING
class WT_Subject final : public WT_Class<WT_Subject, WT_Object::ID::Subject> {
public:
    WT_Result materialize(const WT_Opcode&, WT_Stream_File&) override {
        return WT_Result::Not_Supported;
    }
    WT_Result serialize(WT_Stream_File&) const override { return WT_Result::Not_Supported; }
};

// PENDING
class WT_Title final : public WT_Class<WT_Title, WT_Object::ID::Title> {
public:
    WT_Result materialize(const WT_Opcode&, WT_Stream_File&) override {
        return WT_Result::Not_Supported;
    }
    WT_Result serialize(WT_Stream_File&) const override { return WT_Result::Not_Supported; }
};
