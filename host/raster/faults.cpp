/*
 * Keeps one countdown for each kind of operation, set by an `InjectedFault` and lowered by
 * `injectedFault`, so that one chosen call fails.
 */
#include "raster/faults.h"

#include <atomic>

namespace host {
namespace {

using Operation = InjectedFault::Operation;

struct Fuse {
    std::atomic<std::int64_t> callsLeft;
    std::atomic<std::size_t> bytesMoved;
};

Fuse& fuseOf(Operation operation) {
    static constinit Fuse fuses[static_cast<std::size_t>(Operation::Close) + 1] = {};
    return fuses[static_cast<std::size_t>(operation)];
}

}  // namespace

InjectedFault::InjectedFault(Operation operation, std::int64_t nth, std::size_t bytesMoved)
    : operation_(operation) {
    // Stored before the count, which arms the fuse: another thread may strike at once and must
    // find this value.
    fuseOf(operation).bytesMoved = bytesMoved;
    fuseOf(operation).callsLeft = nth;
}

InjectedFault::~InjectedFault() {
    fuseOf(operation_).callsLeft = 0;
}

bool InjectedFault::struck() const {
    return fuseOf(operation_).callsLeft <= 0;
}

std::optional<std::size_t> injectedFault(Operation operation) {
    Fuse& fuse = fuseOf(operation);
    // From 2, the first call leaves 1 and passes, the second leaves 0 and strikes.
    if (fuse.callsLeft <= 0 || --fuse.callsLeft != 0) return std::nullopt;
    return fuse.bytesMoved;
}

}  // namespace host
