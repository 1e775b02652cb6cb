#pragma once

#include <cstdint>

#include "w2d/stream/matrix.h"
#include "w2d/stream/object.h"
#include "w2d/stream/sequence.h"

enum class WT_Paper_Units : std::int32_t { Millimeters = 0, Inches = 1 };

/// A place on the paper, in its units.
struct WT_Paper_Point {
    double x = 0;
    double y = 0;

    friend constexpr bool operator==(WT_Paper_Point, WT_Paper_Point) = default;
};

/// A sheet and its printable area. A new one is a letter sheet with margins of a quarter inch.
struct WT_Paper {
    WT_Paper_Units units = WT_Paper_Units::Inches;
    double width = 8.5;
    double height = 11;
    WT_Paper_Point lower_left{0.25, 0.25};
    WT_Paper_Point upper_right{8.25, 10.75};

    friend constexpr bool operator==(const WT_Paper&, const WT_Paper&) = default;
};

/// The paper that a drawing is meant for, and where on it the drawing goes.
class WT_Plot_Info final : public WT_Class<WT_Plot_Info, WT_Object::ID::Plot_Info> {
public:
    WT_Plot_Info() = default;
    explicit WT_Plot_Info(const WT_Paper& paper, const WT_Matrix2D& to_paper = {},
                          bool show = false)
        : paper_(paper), to_paper_(to_paper), show_(show) {}

    const WT_Paper& paper() const { return paper_; }
    WT_Paper_Units paper_units() const { return paper_.units; }
    double paper_width() const { return paper_.width; }
    double paper_height() const { return paper_.height; }
    WT_Paper_Point lower_left() const { return paper_.lower_left; }
    WT_Paper_Point upper_right() const { return paper_.upper_right; }

    /// From drawing coordinates to those of the paper.
    const WT_Matrix2D& to_paper() const { return to_paper_; }

    /// Whether a viewer is to show the paper.
    bool show() const { return show_; }

    /// In degrees, as read. What is written in its place is the rotation of the file's transform.
    std::int32_t rotation() const { return rotation_; }

    WT_Result materialize(const WT_Opcode& opcode, WT_Stream_File& file) override;

    /// Units that have no name, and a value that is not finite, are `Not_Supported`.
    WT_Result serialize(WT_Stream_File& file) const override;

    /// Copies the object into the current rendition. Where the stream's creator is known to give
    /// the size of a millimetre paper in inches, converts it first.
    static WT_Result default_process(WT_Plot_Info& info, WT_Stream_File& file);

private:
    WT_Result read_rotation(WT_Stream_File& file);
    WT_Result read_units(WT_Stream_File& file);
    void convert_to_millimeters();

    WT_Paper paper_;
    WT_Matrix2D to_paper_;
    bool show_ = false;
    std::int32_t rotation_ = 0;
    WT_Sequence operand_;
};
