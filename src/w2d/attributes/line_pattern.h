#pragma once

#include <cstdint>

#include "w2d/stream/attribute.h"
#include "w2d/stream/sequence.h"

/// One of the predefined patterns of lines. It replaces the dash pattern in force.
class WT_Line_Pattern final
    : public WT_Attribute_Class<WT_Line_Pattern, WT_Object::ID::Line_Pattern> {
public:
    enum Pattern : std::int32_t {
        Unnamed = 0,
        Solid = 1,
        Dashed = 2,
        Dotted = 3,
        Dash_Dot = 4,
        Short_Dash = 5,
        Medium_Dash = 6,
        Long_Dash = 7,
        Short_Dash_X2 = 8,
        Medium_Dash_X2 = 9,
        Long_Dash_X2 = 10,
        Medium_Long_Dash = 11,
        Medium_Dash_Short_Dash_Short_Dash = 12,
        Long_Dash_Short_Dash = 13,
        Long_Dash_Dot_Dot = 14,
        Long_Dash_Dot = 15,
        Medium_Dash_Dot_Short_Dash_Dot = 16,
        Sparse_Dot = 17,
        ISO_Dash = 18,
        ISO_Dash_Space = 19,
        ISO_Long_Dash_Dot = 20,
        ISO_Long_Dash_Double_Dot = 21,
        ISO_Long_Dash_Triple_Dot = 22,
        ISO_Dot = 23,
        ISO_Long_Dash_Short_Dash = 24,
        ISO_Long_Dash_Double_Short_Dash = 25,
        ISO_Dash_Dot = 26,
        ISO_Double_Dash_Dot = 27,
        ISO_Dash_Double_Dot = 28,
        ISO_Double_Dash_Double_Dot = 29,
        ISO_Dash_Triple_Dot = 30,
        ISO_Double_Dash_Triple_Dot = 31,
        Decorated_Tracks = 32,
        Decorated_Wide_Tracks = 33,
        Decorated_Circle_Fence = 34,
        Decorated_Square_Fence = 35,
    };

    explicit WT_Line_Pattern(Pattern id = Solid) : id_(id) {}

    /// The binary form may carry an id beyond the enumerators.
    Pattern pattern_id() const { return Pattern{id_}; }
    void set(Pattern id) { id_ = id; }
    bool same_as(const WT_Line_Pattern& other) const { return id_ == other.id_; }

    /// An unknown name reads as `Solid`.
    WT_Result materialize(const WT_Opcode& opcode, WT_Stream_File& file) override;
    WT_Result skip_operand(const WT_Opcode& opcode, WT_Stream_File& file) override;

    /// An id beyond the enumerators is `Not_Supported`. `Unnamed` has only the ASCII form.
    WT_Result serialize(WT_Stream_File& file) const override;
    WT_Result sync(WT_Stream_File& file) const override;
    static WT_Result default_process(WT_Line_Pattern& pattern, WT_Stream_File& file);

private:
    WT_Result read_name(WT_Stream_File& file);

    std::int32_t id_;
    WT_Sequence operand_;
};
