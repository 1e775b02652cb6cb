#pragma once

#include <span>
#include <vector>

#include "w2d/stream/attribute.h"
#include "w2d/stream/geometry.h"
#include "w2d/stream/sequence.h"

/// A quadrilateral around all that is drawn. From 06.00 on it is `Not_Applicable`.
class WT_Inked_Area final : public WT_Attribute_Class<WT_Inked_Area, WT_Object::ID::Inked_Area> {
public:
    WT_Inked_Area() = default;
    explicit WT_Inked_Area(const WT_Quadrilateral& corners)
        : points_(corners.begin(), corners.end()) {}

    /// The four corners, or none. Without them nothing is written.
    std::span<const WT_Point32> points() const { return points_; }

    void assign(const WT_Inked_Area& other) { points_ = other.points_; }
    bool same_as(const WT_Inked_Area& other) const { return points_ == other.points_; }

    WT_Result materialize(const WT_Opcode& opcode, WT_Stream_File& file) override;
    WT_Result serialize(WT_Stream_File& file) const override;
    bool has_form_at(int version) const override;

private:
    std::vector<WT_Point32> points_;
    WT_Sequence operand_;
};
