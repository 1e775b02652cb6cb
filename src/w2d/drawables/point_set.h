#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

#include "w2d/drawables/relative_points.h"

class WT_Opcode;

/// The three opcodes of a shape that is a list of points.
struct WT_Point_Set_Opcodes {
    WT_Single_Byte_Opcode ascii;
    WT_Relative_Opcodes binary;
};

/// A list of points in absolute coordinates, with its forms in a stream.
///
/// The file's transform, where it applies, is applied once: points that were read through it are
/// written as they are. The readers are resumable, and replace the points.
class WT_Point_Set {
public:
    WT_Point_Set() = default;
    explicit WT_Point_Set(std::span<const WT_Point32> points)
        : storage_(points.begin(), points.end()) {}
    WT_Point_Set(std::initializer_list<WT_Point32> points) : storage_(points) {}

    void set(std::span<const WT_Point32> points) { *this = WT_Point_Set(points); }

    std::int32_t count() const { return static_cast<std::int32_t>(points().size()); }
    std::span<const WT_Point32> points() const { return std::span(storage_).subspan(first_); }

    /// A decimal count, which below 1 is `Corrupt_Data`, and absolute points.
    WT_Result materialize_ascii(WT_Stream_File& file);

    /// A count and relative points.
    WT_Result materialize_binary(WT_Stream_File& file, WT_Step_Width width);

    /// Writes the ASCII form with `opcode` in front. An empty set is `Not_Applicable`.
    WT_Result serialize_ascii(WT_Stream_File& file, char opcode) const;

protected:
    /// One way to join other points to a set: at which end, and in which direction they run.
    struct Join {
        enum End { Front, Back } end;
        enum Direction { Forward, Reversed } direction;
    };

    /// Reads the form that `opcode` stands for.
    WT_Result materialize_points(const WT_Opcode& opcode, WT_Stream_File& file,
                                 const WT_Point_Set_Opcodes& opcodes);

    /// Writes the shortest form that the file allows. An empty set is `Not_Applicable`.
    WT_Result serialize_points(WT_Stream_File& file, const WT_Point_Set_Opcodes& opcodes) const;

    // For shapes whose operand holds more than a count and points. Between `begin_reading` and
    // `end_reading`, the points are appended to `points_read`.
    void begin_reading();
    std::vector<WT_Point32>& points_read() { return storage_; }
    void end_reading(const WT_Stream_File& file);

    /// The points as they are to stand in the file; in `scratch` if that differs from `points`.
    std::span<const WT_Point32> points_to_write(const WT_Stream_File& file,
                                                std::vector<WT_Point32>& scratch) const;

    /// Whether the file takes the binary forms, and their count can hold that of the points.
    bool has_binary_form(const WT_Stream_File& file) const;

    /// Whether the coordinates of the two sets mean the same, so that they can be joined.
    bool is_alike(const WT_Point_Set& other) const { return transformed_ == other.transformed_; }

    /// Adds `other` if the `shared` points at that end of the set are those that `other` meets it
    /// with. The time taken is, on average, in proportion to `other` alone.
    bool try_join(std::span<const WT_Point32> other, Join join, std::size_t shared);

    /// Moves the first point to the end.
    void rotate();

private:
    /// Room for `count` more points at that end.
    std::span<WT_Point32> grow(Join::End end, std::size_t count);

    /// The places before `first_` are free, for points that are joined in front.
    std::vector<WT_Point32> storage_;
    std::size_t first_ = 0;

    /// The count of the list being read; 0 until it is known.
    std::int32_t announced_ = 0;
    bool transformed_ = false;
};
