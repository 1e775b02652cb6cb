/*
 * Moves a material's colours as a mask of one to three bytes, a channel set of one or two, and
 * then the data of each channel present, in a fixed order. Marker bits in the lower bytes tell a
 * reader that another byte follows; the setters put them in, and transferOperand goes by them in
 * both directions. A colour channel starts with the length of its name, where zero means that
 * three component bytes follow instead.
 */
#include "dwf/presentation/w3d/Color.h"

#include <algorithm>
#include <cmath>

#include "dwf/presentation/w3d/StreamToolkit.h"

namespace {

constexpr std::int32_t kSecondByteFollows = 0x80;
constexpr std::int32_t kThirdByteFollows = 0x8000;

/// A component outside 0 to 1 wraps around; one that no integer can hold is 0.
std::uint8_t toByte(float component) {
    // The factor is just below 256 so that cutting off the fraction gives each byte value a nearly
    // equal share: 0.5 becomes 127 and 1 becomes 255.
    const float scaled = component * 255.999F;
    // Converting a float that the integer cannot hold is undefined, so the size is tested first;
    // the test also fails for NaN. The second cast keeps the low eight bits: 1.5 scales to 383 and
    // ends as 127.
    return std::abs(scaled) < 0x1p31F ? static_cast<std::uint8_t>(static_cast<std::int32_t>(scaled))
                                      : 0;
}

float toComponent(std::uint8_t byte) {
    return static_cast<float>(byte) * (1.0F / 255.0F);
}

W3DStatus moveComponents(const W3DTransfer& transfer, TK_Color::Components& components) {
    std::array<std::uint8_t, 3> bytes;
    std::ranges::transform(components, bytes.begin(), toByte);
    const W3DStatus status = transfer.move(bytes.data(), bytes.size());
    if (transfer.reading() && status == W3DStatus::Done) {
        std::ranges::transform(bytes, components.begin(), toComponent);
    }
    return status;
}

}  // namespace

void TK_Color::setMask(std::int32_t value) {
    mask_ = value;
    // The tests look at the value as given and not at the markers just added: 0x12345 is stored as
    // 0x1A3C5.
    if (value > 0xFF) mask_ |= kSecondByteFollows;
    if (value > 0xFFFF) mask_ |= kThirdByteFollows;
}

void TK_Color::add(Channel channel) {
    channels_ |= 1 << channel;
    if (channels_ > 0xFF) channels_ |= kSecondByteFollows;
}

void TK_Color::setComponents(Channel channel, const Components& components) {
    records_[channel].components = components;
    add(channel);
}

void TK_Color::setChannelName(Channel channel, const char* name) {
    records_[channel].name = name ? name : "";
    if (name) return add(channel);
    channels_ &= ~(1 << channel);
}

void TK_Color::setGloss(float gloss) {
    gloss_ = gloss;
    add(eGloss);
}

void TK_Color::setIndex(float index) {
    index_ = index;
    add(eIndex);
}

W3DStatus TK_Color::Write(W3DStreamToolkit& toolkit) {
    const auto isTooLong = [](const Record& record) { return record.name.size() > kMaxNameLength; };
    // The length goes out as a single byte, so a name of 256 bytes would announce a length of 0.
    if (std::ranges::any_of(records_, isTooLong)) return toolkit.error("Channel name too long");
    return W3DBinaryHandler::Write(toolkit);
}

void TK_Color::Reset() {
    mask_ = channels_ = 0;
    records_ = {};
    W3DBinaryHandler::Reset();
}

void TK_Color::transferOperand(W3DTransfer& transfer) {
    transfer.stepBytes(mask_, 0, 1);
    // If the first byte is still pending, this test sees a mask that is not yet valid, but the
    // steps it picks are then passed over.
    if (mask_ & kSecondByteFollows) {
        transfer.stepBytes(mask_, 1, 1);
        if (mask_ & kThirdByteFollows) transfer.stepBytes(mask_, 2, 1);
    }
    transfer.stepBytes(channels_, 0, 1);
    if (channels_ & kSecondByteFollows) transfer.stepBytes(channels_, 1, 1);

    for (const Channel channel : {eDiffuse, eSpecular, eMirror, eTransmission, eEmission}) {
        if (has(channel)) transferChannel(transfer, channel);
    }
    if (has(eGloss)) transfer.stepFloats({&gloss_, 1});
    if (has(eIndex)) transfer.stepFloats({&index_, 1});
    if (has(eEnvironment)) transferChannel(transfer, eEnvironment);
    if (has(eBump)) transferChannel(transfer, eBump);
}

void TK_Color::transferChannel(W3DTransfer& transfer, Channel channel) {
    Record& record = records_[channel];
    transfer.step([&] {
        // Kept in a member because the next step may run in a later call, in which this one is
        // passed over.
        nameLength_ = static_cast<std::uint8_t>(record.name.size());
        return transfer.move(&nameLength_, 1);
    });
    transfer.step([&] {
        if (nameLength_ == 0 && HasComponents(channel)) {
            return moveComponents(transfer, record.components);
        }
        record.name.resize(nameLength_);
        return transfer.move(record.name.data(), nameLength_);
    });
}
