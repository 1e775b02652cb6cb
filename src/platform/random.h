#pragma once

#include <cstdint>

namespace platform {

/// A small, fast generator that leaves the C library's alone. Not for secrets.
class RandomGenerator {
public:
    /// The largest result of `draw`.
    static constexpr std::uint16_t kMaxDraw = 32767;

    explicit constexpr RandomGenerator(std::uint64_t seed) : state_(seed) {}

    /// Sixty-four uniform bits, by the SplitMix64 mixing of a counter.
    constexpr std::uint64_t bits() {
        std::uint64_t mixed = state_ += 0x9E3779B97F4A7C15;
        mixed = (mixed ^ mixed >> 30) * 0xBF58476D1CE4E5B9;
        mixed = (mixed ^ mixed >> 27) * 0x94D049BB133111EB;
        return mixed ^ mixed >> 31;
    }

    /// Uniform from 0 to `kMaxDraw`.
    constexpr std::uint16_t draw() { return static_cast<std::uint16_t>(bits() & kMaxDraw); }

private:
    std::uint64_t state_;
};

}  // namespace platform
