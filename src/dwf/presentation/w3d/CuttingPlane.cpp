/*
 * Moves a list of planes as an optional 32-bit count followed by four floats for each plane. The
 * toolkit's version for the direction in use decides whether the count is in the stream. moveCount
 * sets the total and the position that movePlanes then works through; both stay in the handler, so
 * a pending call can go on in the middle of the list.
 */
#include "dwf/presentation/w3d/CuttingPlane.h"

#include "dwf/presentation/w3d/StreamToolkit.h"

namespace {

constexpr std::int32_t kNoKey = -1;

bool storesCount(W3DStreamToolkit& toolkit, bool reading) {
    const W3DStreamToolkit::Settings& settings = toolkit.settings();
    return (reading ? settings.readVersion : settings.writeVersion) >=
           W3DStreamToolkit::kPlaneCountVersion;
}

}  // namespace

W3DStatus TK_Cutting_Plane::Write(W3DStreamToolkit& toolkit) {
    // Without a stored count the number of planes is fixed at 1, and movePlanes would send four
    // zeros for the plane that is not there.
    if (planes_.empty() && !storesCount(toolkit, false)) {
        return toolkit.error("No cutting plane to write");
    }
    return W3DBinaryHandler::Write(toolkit);
}

void TK_Cutting_Plane::Reset() {
    setPlanes({});
    W3DBinaryHandler::Reset();
}

void TK_Cutting_Plane::transferOperand(W3DTransfer& transfer) {
    transfer.step([&] { return moveCount(transfer); });
    transfer.step([&] { return movePlanes(transfer); });

    W3DStreamToolkit& toolkit = transfer.toolkit();
    if (!transfer.reading() &&
        (toolkit.settings().writeOptions & W3DStreamToolkit::kReportObjects)) {
        // As a step of its own, a report that is not done can be repeated without sending the
        // planes again.
        transfer.step([&] { return toolkit.onObjectWritten(kNoKey); });
    }
}

W3DStatus TK_Cutting_Plane::moveCount(const W3DTransfer& transfer) {
    std::int32_t count = 1;
    if (storesCount(transfer.toolkit(), transfer.reading())) {
        count = static_cast<std::int32_t>(planes_.size());
        const W3DStatus status = transfer.move(&count, sizeof count);
        if (status != W3DStatus::Done) return status;
        if (count < 0) return transfer.toolkit().error("Negative number of cutting planes");
        if (!transfer.reading()) needVersion(W3DStreamToolkit::kPlaneCountVersion);
    }
    if (transfer.reading()) planes_.clear();
    planesInStream_ = static_cast<std::size_t>(count);
    planesMoved_ = 0;
    return W3DStatus::Done;
}

// One at a time, since a count that was read is only a claim.
W3DStatus TK_Cutting_Plane::movePlanes(const W3DTransfer& transfer) {
    // The position is not set here, since a repeated call has to go on at the plane that was
    // pending.
    for (; planesMoved_ < planesInStream_; ++planesMoved_) {
        Plane plane = planesMoved_ < planes_.size() ? planes_[planesMoved_] : Plane{};
        const W3DStatus status = transfer.moveFloats(plane);
        if (status != W3DStatus::Done) return status;
        // Appended only when all four floats are in, so a pending read leaves no partial plane in
        // the list.
        if (transfer.reading()) planes_.push_back(plane);
    }
    return W3DStatus::Done;
}
