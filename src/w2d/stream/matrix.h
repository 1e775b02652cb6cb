#pragma once

#include <array>
#include <cstddef>

#include "w2d/stream/result.h"
#include "w2d/stream/sequence.h"
#include "w2d/stream/transform.h"

class WT_Stream_File;

/// How the values of a matrix are written. Padded ones keep their length when overwritten.
enum class WT_Number_Format { Ordinary, Padded };

/// A square matrix, by rows, with its text form "((1 0)(0 1))". A new one is the identity.
///
/// Points are rows that multiply it from the left, so its last row is the translation.
template <std::size_t kOrder>
class WT_Square_Matrix {
public:
    using Values = std::array<double, kOrder * kOrder>;

    WT_Square_Matrix() { set_to_identity(); }
    explicit WT_Square_Matrix(const Values& values) : values_(values) {}

    void set_to_identity();

    double& operator()(std::size_t row, std::size_t column) {
        return values_[row * kOrder + column];
    }
    double operator()(std::size_t row, std::size_t column) const {
        return values_[row * kOrder + column];
    }
    Values& values() { return values_; }
    const Values& values() const { return values_; }

    bool operator==(const WT_Square_Matrix& other) const { return values_ == other.values_; }

    WT_Result serialize(WT_Stream_File& file,
                        WT_Number_Format format = WT_Number_Format::Ordinary) const;

    /// Resumable. A `WT_Matrix` allows white space before, and anything after, the values of a row;
    /// a `WT_Matrix2D` only between and after its rows.
    WT_Result materialize(WT_Stream_File& file);

private:
    WT_Result read_rows(WT_Stream_File& file);
    WT_Result read_row_values(WT_Stream_File& file);

    Values values_;
    WT_Sequence matrix_;
    WT_Sequence row_;
    std::size_t rows_read_ = 0;
    std::size_t columns_read_ = 0;
    std::int64_t outer_depth_ = 0;
};

/// Maps drawing coordinates to paper.
using WT_Matrix2D = WT_Square_Matrix<3>;

/// Maps drawing coordinates to those of the world.
class WT_Matrix final : public WT_Square_Matrix<4> {
public:
    using WT_Square_Matrix::WT_Square_Matrix;

    /// Makes `turned` this matrix followed by the turn that a `WT_Transform` makes. Throws
    /// `Not_Supported` for any angle but 0, 90, 180 and 270.
    void rotate(WT_Matrix& turned, int degrees) const;

    /// Takes in the translation and the scales of `transform`, but not its turn.
    void translate_and_scale(const WT_Transform& transform);
};
