/*
 * Runs a handler's single transferOperand for both directions. Each step moves its field to or
 * from the toolkit's accumulator, and the count of finished steps stays in the handler, so a
 * repeated call passes over those and resumes at the one that was not done.
 */
#include "dwf/presentation/w3d/BinaryHandler.h"

#include <bit>
#include <limits>

#include "dwf/presentation/w3d/StreamToolkit.h"

// Numbers are moved as they lie in memory.
static_assert(std::endian::native == std::endian::little && std::numeric_limits<float>::is_iec559);

void W3DTransfer::stepBytes(std::int32_t& field, std::size_t first, std::size_t count) {
    step([&] {
        // Only the lowest byte clears the field, so later bytes add to it: 0x81 and then 0x01 give
        // 0x0181.
        if (reading_ && first == 0) field = 0;
        return move(std::as_writable_bytes(std::span(&field, 1)).subspan(first).data(), count);
    });
}

void W3DTransfer::stepFloats(std::span<float> values) {
    step([&] { return moveFloats(values); });
}

W3DStatus W3DTransfer::move(void* bytes, std::size_t count) const {
    W3DAccumulator& accumulator = toolkit_.accumulator();
    return reading_ ? accumulator.get(bytes, count) : accumulator.put(bytes, count);
}

W3DStatus W3DTransfer::moveFloats(std::span<float> values) const {
    return move(values.data(), values.size_bytes());
}

W3DStatus W3DBinaryHandler::run(W3DStreamToolkit& toolkit, bool reading) {
    if (stepsDone_ == kFinished) return toolkit.error(nullptr);

    W3DTransfer transfer(toolkit, reading, stepsDone_);
    // The opcode is a step of its own, so a Write that resumes does not put it twice.
    if (!reading) transfer.step([&] { return PutOpcode(toolkit); });
    transferOperand(transfer);
    if (transfer.status_ == W3DStatus::Done) stepsDone_ = kFinished;
    return transfer.status_;
}
