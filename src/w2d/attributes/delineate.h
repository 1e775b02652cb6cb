#pragma once

#include "w2d/stream/attribute.h"

/// A switch that excludes the fill: whichever of the two is read last switches the other off.
/// A delineate that is off has no form in a stream; `sync` ends one with the fill in force.
class WT_Delineate final : public WT_Attribute_Class<WT_Delineate, WT_Object::ID::Delineate> {
public:
    explicit WT_Delineate(bool on = false) : on_(on) {}

    bool delineate() const { return on_; }
    void set(bool on) { on_ = on; }
    bool same_as(const WT_Delineate& other) const { return on_ == other.on_; }

    WT_Result materialize(const WT_Opcode& opcode, WT_Stream_File& file) override;

    /// `Not_Applicable` before 06.01.
    WT_Result serialize(WT_Stream_File& file) const override;
    bool has_form_at(int version) const override;
    WT_Result sync(WT_Stream_File& file) const override;
    static WT_Result default_process(WT_Delineate& delineate, WT_Stream_File& file);

private:
    bool on_;
};
