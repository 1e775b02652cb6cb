/*
 * Moves a mask and a value side by side, as one, three or four bytes each, with marker bits in the
 * mask telling how many.
 */
#include "dwf/presentation/w3d/Visibility.h"

namespace {

constexpr std::int32_t kMiddleBytesFollow = 0x80;
constexpr std::int32_t kLastByteFollows = 0x80'0000;

}  // namespace

void TK_Visibility::setMask(std::int32_t mask) {
    mask_ = mask;
    // A mask of 0x100 is stored as 0x180 and takes three bytes.
    if (mask > 0xFF) mask_ |= kMiddleBytesFollow;
    if (mask > 0xFF'FFFF) mask_ |= kLastByteFollows;
}

void TK_Visibility::transferOperand(W3DTransfer& transfer) {
    const auto stepBoth = [&](std::size_t first, std::size_t count) {
        transfer.stepBytes(mask_, first, count);
        // The value has no markers of its own: with a mask of 0x01 only its lowest byte is moved.
        transfer.stepBytes(value_, first, count);
    };
    stepBoth(0, 1);
    // A reader learns of the last byte only from the middle ones.
    if (!(mask_ & kMiddleBytesFollow)) return;
    stepBoth(1, 2);
    if (mask_ & kLastByteFollows) stepBoth(3, 1);
}
