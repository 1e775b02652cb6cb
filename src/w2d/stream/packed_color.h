/*
 * Keeps one colour as four bytes that are set together at construction; without arguments all four
 * are zero, and with three the colour is opaque.
 */
#pragma once

#include <cstdint>

/// A colour with its opacity, eight bits a channel.
class WT_Packed_Color {
public:
    /// Transparent black.
    constexpr WT_Packed_Color() = default;
    constexpr WT_Packed_Color(std::uint8_t red, std::uint8_t green, std::uint8_t blue,
                              std::uint8_t alpha = 255)
        : blue_(blue), green_(green), red_(red), alpha_(alpha) {}

    constexpr std::uint8_t red() const { return red_; }
    constexpr std::uint8_t green() const { return green_; }
    constexpr std::uint8_t blue() const { return blue_; }
    constexpr std::uint8_t alpha() const { return alpha_; }

    friend constexpr bool operator==(WT_Packed_Color, WT_Packed_Color) = default;

private:
    // The constructor takes red first, but its initializers follow this order, in which members
    // are built.
    std::uint8_t blue_ = 0;
    std::uint8_t green_ = 0;
    std::uint8_t red_ = 0;
    std::uint8_t alpha_ = 0;
};
