#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "dwf/presentation/w3d/BinaryHandler.h"

/// The planes that cut a scene open.
///
/// Streams older than `W3DStreamToolkit::kPlaneCountVersion` hold exactly one plane: to those
/// `Write` sends the first, and with none it fails before it has written anything.
class TK_Cutting_Plane : public W3DBinaryHandler {
public:
    /// The coefficients a, b, c and d.
    using Plane = std::array<float, 4>;

    TK_Cutting_Plane() : W3DBinaryHandler(W3DOpcode::CuttingPlane) {}

    /// During a `Read`, those that have arrived.
    const std::vector<Plane>& planes() const { return planes_; }
    void setPlanes(std::vector<Plane> planes) { planes_ = std::move(planes); }

    W3DStatus Write(W3DStreamToolkit& toolkit) override;
    void Reset() override;

private:
    void transferOperand(W3DTransfer& transfer) override;
    W3DStatus moveCount(const W3DTransfer& transfer);
    W3DStatus movePlanes(const W3DTransfer& transfer);

    std::vector<Plane> planes_;
    std::size_t planesInStream_ = 0;
    std::size_t planesMoved_ = 0;
};
