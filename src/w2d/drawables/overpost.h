#pragma once

#include <cstdint>

#include "w2d/drawables/object_stream.h"
#include "w2d/stream/sequence.h"

/// A group of objects that a viewer places or leaves out as one, with the rule for doing so.
///
/// Each of its objects is processed as it is read.
class WT_Overpost final : public WT_Class<WT_Overpost, WT_Object::ID::Overpost, WT_Object_Stream> {
public:
    enum class Accept_Mode : std::int32_t { All = 0, AllFit = 1, FirstFit = 2 };

    explicit WT_Overpost(Accept_Mode accept_mode = Accept_Mode::All, bool switch_a = true,
                         bool switch_b = true)
        : accept_mode_(accept_mode), switch_a_(switch_a), switch_b_(switch_b) {}

    Accept_Mode accept_mode() const { return accept_mode_; }
    bool switch_a() const { return switch_a_; }
    bool switch_b() const { return switch_b_; }

    /// A word that is not known leaves its value as it was.
    WT_Result materialize(const WT_Opcode& opcode, WT_Stream_File& file) override;
    WT_Result process(WT_Stream_File&) override { return WT_Result::Ok; }

    /// `Not_Applicable` before 06.01.
    WT_Result serialize(WT_Stream_File& file) const override;

private:
    WT_Result accept(WT_Object& object, WT_Stream_File& file) override {
        return object.process(file);
    }

    Accept_Mode accept_mode_;
    bool switch_a_;
    bool switch_b_;
    WT_Sequence operand_;
};
