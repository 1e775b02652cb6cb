#pragma once

#include <array>

#include "dwf/presentation/w3d/BinaryHandler.h"

/// A modelling or a texture matrix, as its opcode says. The last column is not stored in a stream.
class TK_Matrix : public W3DBinaryHandler {
public:
    /// Row by row.
    using Elements = std::array<float, 16>;

    explicit TK_Matrix(W3DOpcode opcode) : W3DBinaryHandler(opcode) {}

    /// The identity at first.
    const Elements& matrix() const { return matrix_; }
    void setMatrix(const Elements& values) { matrix_ = values; }

private:
    void transferOperand(W3DTransfer& transfer) override;

    Elements matrix_{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
};
