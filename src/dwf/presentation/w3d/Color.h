#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "dwf/presentation/w3d/BinaryHandler.h"

/// The colours of a material, each given by its components or by the name of a texture.
class TK_Color : public W3DBinaryHandler {
public:
    /// The number of each channel's bit in `channels`.
    enum Channel {
        eDiffuse = 0,
        eSpecular = 1,
        eMirror = 2,
        eTransmission = 3,
        eEmission = 4,
        eGloss = 5,        ///< A number only.
        eIndex = 6,        ///< A number only.
        eEnvironment = 8,  ///< A name only.
        eBump = 9,         ///< A name only.
    };

    /// Red, green and blue, from 0 to 1.
    using Components = std::array<float, 3>;

    /// In bytes. `Write` refuses a longer name before it has written anything.
    static constexpr std::size_t kMaxNameLength = 255;

    TK_Color() : W3DBinaryHandler(W3DOpcode::Color) {}

    /// What the colours apply to, in the viewer's terms. `setMask` adds the bits 0x80 and 0x8000,
    /// which say that a further byte is in use.
    std::int32_t mask() const { return mask_; }
    void setMask(std::int32_t value);

    /// A bit for each channel present, and 0x80 once one of the second byte has been.
    std::uint16_t channels() const { return static_cast<std::uint16_t>(channels_); }
    bool has(Channel channel) const { return (channels_ & (1 << channel)) != 0; }

    static bool HasComponents(Channel channel) { return channel <= eEmission; }

    /// Of no account while the channel has a name.
    const Components& components(Channel channel) const { return records_[channel].components; }
    void setComponents(Channel channel, const Components& components);

    /// UTF-8; empty when there is none.
    const std::string& channelName(Channel channel) const { return records_[channel].name; }

    /// A null name takes the channel away.
    void setChannelName(Channel channel, const char* name);

    float gloss() const { return gloss_; }
    void setGloss(float gloss);
    float index() const { return index_; }
    void setIndex(float index);

    W3DStatus Write(W3DStreamToolkit& toolkit) override;
    void Reset() override;

private:
    struct Record {
        Components components{};
        std::string name;
    };

    void add(Channel channel);
    void transferOperand(W3DTransfer& transfer) override;
    void transferChannel(W3DTransfer& transfer, Channel channel);

    std::int32_t mask_ = 0;
    std::int32_t channels_ = 0;
    std::array<Record, eBump + 1> records_;
    float gloss_ = 0;
    float index_ = 0;
    std::uint8_t nameLength_ = 0;  ///< Of the channel that is being moved.
};
