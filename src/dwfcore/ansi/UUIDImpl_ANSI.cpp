/*
 * Builds a 16-byte identifier from a counter and random draws, then makes the following ones by
 * stepping its first four bytes. The constructor calls generate, so uuid can format current_
 * straight away. next goes through advance, which falls back on generate once those bytes have
 * reached their limits.
 */
#include "dwfcore/ansi/UUIDImpl_ANSI.h"

#include "dwfcore/Memory.h"
#include "dwfcore/Timestamp.h"

namespace DWFCore {

DWFUUIDImpl_ANSI::DWFUUIDImpl_ANSI() : DWFUUIDImpl_ANSI(ReadTimestampCounter) {}

DWFUUIDImpl_ANSI::DWFUUIDImpl_ANSI(Counter counter)
    : counter_(counter), random_(static_cast<std::uint32_t>(counter())) {
    generate();
}

std::unique_ptr<DWFUUIDImpl> DWFUUIDImpl_ANSI::clone() const {
    return allocate<DWFUUIDImpl_ANSI>(u"Failed to allocate clone", *this);
}

const DWFString& DWFUUIDImpl_ANSI::uuid(bool squash) {
    return text_ = Format(current_, squash);
}

const DWFString& DWFUUIDImpl_ANSI::next(bool squash) {
    advance();
    return uuid(squash);
}

void DWFUUIDImpl_ANSI::generate() {
    constexpr unsigned kTimeVersion = 0x1000;
    constexpr unsigned kStandardVariant = 0x8000;

    const std::uint64_t time = counter_();
    std::array<unsigned, 4> draws;
    for (unsigned& draw : draws) draw = random_.draw();

    // Twelve bits of the time go under the version digit: 0x0ABC becomes 0x1ABC, stored as BC 1A.
    PutLittleEndian(current_, 0, 2, kTimeVersion | (time >> 48 & 0x0FFF));
    PutLittleEndian(current_, 2, 2, time >> 32);
    PutLittleEndian(current_, 4, 4, time);
    PutLittleEndian(current_, 8, 2, kStandardVariant | (draws[0] & 0x3FFF));
    PutLittleEndian(current_, 10, 4, draws[2] << 16 | draws[3]);
    PutLittleEndian(current_, 14, 2, draws[1]);
}

void DWFUUIDImpl_ANSI::advance() {
    // There is no carry: a byte that has reached its limit stays there.
    constexpr std::uint8_t kLimits[] = {254, 255, 255, 255};
    // Tries byte 3 first and byte 0 last: with byte 3 at 255 and byte 2 at 16, byte 2 becomes 17
    // and byte 3 stays 255.
    for (std::size_t index = std::size(kLimits); index-- > 0;) {
        if (current_[index] < kLimits[index]) {
            ++current_[index];
            return;
        }
    }
    generate();
}

}  // namespace DWFCore
