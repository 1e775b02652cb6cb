#pragma once

#include <cstdint>

#include "dwf/presentation/w3d/BinaryHandler.h"

/// Which kinds of geometry are shown: the mask picks kinds, and the value has a bit for each.
class TK_Visibility : public W3DBinaryHandler {
public:
    TK_Visibility() : W3DBinaryHandler(W3DOpcode::Visibility) {}

    /// `setMask` adds the bits 0x80 and 0x800000, which say that further bytes are in use.
    std::int32_t mask() const { return mask_; }
    void setMask(std::int32_t mask);

    std::int32_t value() const { return value_; }
    void setValue(std::int32_t value) { value_ = value; }

private:
    void transferOperand(W3DTransfer& transfer) override;

    std::int32_t mask_ = 0;
    std::int32_t value_ = 0;
};
