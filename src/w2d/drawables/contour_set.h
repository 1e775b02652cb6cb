#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "w2d/drawables/point_set.h"
#include "w2d/stream/drawable.h"
#include "w2d/stream/sequence.h"

/// A shape of several closed contours, whose points follow one another in one list. It is a
/// drawable of its own, and the clipping region of a viewport.
class WT_Contour_Set final
    : public WT_Class<WT_Contour_Set, WT_Object::ID::Contour_Set, WT_Drawable>,
      private WT_Point_Set {
public:
    WT_Contour_Set() = default;

    /// One contour.
    explicit WT_Contour_Set(std::span<const WT_Point32> points);
    /// One contour, numbered by the file.
    WT_Contour_Set(WT_Stream_File& file, std::span<const WT_Point32> points);

    /// Both throw `Not_Applicable` unless the counts, none negative, add up to that of the points.
    WT_Contour_Set(std::span<const std::int32_t> counts, std::span<const WT_Point32> points);
    /// Keeps the serial.
    void set(std::span<const std::int32_t> counts, std::span<const WT_Point32> points) {
        const std::int32_t serial = serial_;
        *this = WT_Contour_Set(counts, points);
        serial_ = serial;
    }

    /// The file's number for a set built with it, kept by copies; -1 for any other. Two files may
    /// hand out the same number, so equality compares the points.
    std::int32_t serial() const { return serial_; }

    std::int32_t contour_count() const { return static_cast<std::int32_t>(counts_.size()); }

    /// The number of points of each contour.
    std::span<const std::int32_t> counts() const { return counts_; }
    std::int32_t total_point_count() const { return count(); }
    using WT_Point_Set::points;

    bool operator==(const WT_Contour_Set& other) const;

    WT_Result materialize(const WT_Opcode& opcode, WT_Stream_File& file) override;
    WT_Result serialize(WT_Stream_File& file) const override { return serialize(file, false); }

    /// An embedded set stands inside another operand: it is one opcode with nothing before it.
    /// Counts that the binary form cannot hold are written in ASCII.
    WT_Result serialize(WT_Stream_File& file, bool embedded) const;

    void update_bounds(const WT_Stream_File* file) override;

private:
    WT_Result read_contour_count(WT_Stream_File& file, bool binary);
    WT_Result read_counts(WT_Stream_File& file, bool binary);
    WT_Result write_binary(WT_Stream_File& file, std::span<const WT_Point32> list,
                           WT_Origin_Use origin) const;
    WT_Result write_ascii(WT_Stream_File& file, std::span<const WT_Point32> list) const;

    std::vector<std::int32_t> counts_;
    std::int32_t serial_ = -1;
    std::size_t announced_contours_ = 0;
    std::size_t announced_points_ = 0;
    WT_Sequence operand_;
};
