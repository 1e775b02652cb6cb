/*
 * Moves three floats of each row per step, twelve in all; a read fills the fourth column with 0,
 * 0, 0 and 1.
 */
#include "dwf/presentation/w3d/Matrix.h"

void TK_Matrix::transferOperand(W3DTransfer& transfer) {
    constexpr std::size_t kRowLength = 4;
    if (transfer.reading()) {
        matrix_[3] = matrix_[7] = matrix_[11] = 0;
        matrix_[15] = 1;
    }
    for (std::size_t start = 0; start < matrix_.size(); start += kRowLength) {
        transfer.stepFloats({&matrix_[start], kRowLength - 1});
    }
}
