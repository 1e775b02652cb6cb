#include "w2d/stream/matrix.h"

#include "w2d/stream/stream_file.h"

namespace {

constexpr std::size_t kTranslationRow = 3;

WT_Result read_close_paren(WT_Stream_File& file) {
    WT_TRY(file.expect_byte(')'));
    file.set_paren_depth(file.paren_depth() - 1);
    return WT_Result::Ok;
}

}  // namespace

template <std::size_t kOrder>
void WT_Square_Matrix<kOrder>::set_to_identity() {
    values_ = {};
    for (std::size_t index = 0; index < kOrder; ++index) (*this)(index, index) = 1;
}

template <std::size_t kOrder>
WT_Result WT_Square_Matrix<kOrder>::serialize(WT_Stream_File& file, WT_Number_Format format) const {
    for (std::size_t row = 0; row < kOrder; ++row) {
        if (!file.options().binary_output) WT_TRY(file.write_ascii(WT_Line_Break::Plain, "\t\t"));
        WT_TRY(file.write(row == 0 ? "((" : "("));
        for (std::size_t column = 0; column < kOrder; ++column) {
            const double value = (*this)(row, column);
            WT_TRY(format == WT_Number_Format::Padded ? file.write_padded_ascii_double(value)
                                                      : file.write_ascii_double(value));
            WT_TRY(file.write(column + 1 < kOrder ? " " : ")"));
        }
    }
    return file.write(")");
}

template <std::size_t kOrder>
WT_Result WT_Square_Matrix<kOrder>::materialize(WT_Stream_File& file) {
    const auto begin = [&] {
        outer_depth_ = file.paren_depth();
        rows_read_ = 0;
        return file.read_open_paren();
    };
    return matrix_.run(
        begin, [&] { return read_rows(file); },
        [&] { return file.skip_past_matching_paren(outer_depth_); });
}

template <std::size_t kOrder>
WT_Result WT_Square_Matrix<kOrder>::read_rows(WT_Stream_File& file) {
    constexpr bool kLenient = std::is_base_of_v<WT_Square_Matrix, WT_Matrix>;
    for (; rows_read_ < kOrder; ++rows_read_) {
        WT_TRY(row_.run([&] { return file.read_open_paren(kLenient || rows_read_ > 0); },
                        [&] { return read_row_values(file); },
                        [&] {
                            return kLenient ? file.skip_past_matching_paren(outer_depth_ + 1)
                                            : read_close_paren(file);
                        }));
    }
    return WT_Result::Ok;
}

template <std::size_t kOrder>
WT_Result WT_Square_Matrix<kOrder>::read_row_values(WT_Stream_File& file) {
    for (; columns_read_ < kOrder; ++columns_read_) {
        WT_TRY(file.read_ascii_double((*this)(rows_read_, columns_read_)));
    }
    columns_read_ = 0;
    return WT_Result::Ok;
}

template class WT_Square_Matrix<3>;
template class WT_Square_Matrix<4>;

void WT_Matrix::rotate(WT_Matrix& turned, int degrees) const {
    if (degrees < 0 || degrees > 270 || degrees % 90 != 0) throw WT_Result::Not_Supported;

    turned = *this;
    for (std::size_t row = 0; row <= kTranslationRow; ++row) {
        const double x = turned(row, 0);
        const double y = turned(row, 1);
        const auto mirrored = [&](double value) {
            return row == kTranslationRow ? WT_Transform::kTurnOffset - value : -value;
        };
        const auto set = [&](double new_x, double new_y) {
            turned(row, 0) = new_x;
            turned(row, 1) = new_y;
        };
        if (degrees == 90) set(mirrored(y), x);
        if (degrees == 180) set(mirrored(x), mirrored(y));
        if (degrees == 270) set(y, mirrored(x));
    }
}

void WT_Matrix::translate_and_scale(const WT_Transform& transform) {
    (*this)(kTranslationRow, 0) += transform.translation.x;
    (*this)(kTranslationRow, 1) += transform.translation.y;
    (*this)(0, 0) *= transform.x_scale;
    (*this)(1, 1) *= transform.y_scale;
}
