#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

/// The compression of streams before 00.39.
///
/// Its data is a run of tokens that ends with a zero byte. A token's low four bits count the
/// literal bytes that follow it; its high four, unless 0, give the length of a match that follows
/// those, with a 16-bit offset into the history. Four bits that are all set get a byte added.
namespace WT_Legacy_Format {

inline constexpr std::uint8_t kEndToken = 0;
inline constexpr int kMatchShift = 4;
inline constexpr std::size_t kExtended = 15;
inline constexpr std::size_t kMaxCode = kExtended + 255;
inline constexpr std::size_t kMaxLiterals = kMaxCode;

/// A match is longer than its code by this much.
inline constexpr std::size_t kMatchBias = 3;
inline constexpr std::size_t kMaxMatch = kMaxCode + kMatchBias;

}  // namespace WT_Legacy_Format

/// The most recent bytes of a legacy block. A byte keeps its position for as long as it is held.
class WT_History_Buffer {
public:
    using Position = std::uint64_t;

    static constexpr std::size_t kCapacity = 65'536;

    /// Never held.
    static constexpr Position kNowhere = 0;

    /// The position of the oldest byte, and the one after the newest.
    Position begin() const { return end_ - size(); }
    Position end() const { return end_; }
    std::size_t size() const { return std::min<Position>(end_ - kFirst, kCapacity); }

    std::uint8_t operator[](Position position) const { return bytes_[position % kCapacity]; }
    void add(std::uint8_t byte) { bytes_[end_++ % kCapacity] = byte; }
    void clear() { end_ = kFirst; }

private:
    static constexpr Position kFirst = kNowhere + 1;

    std::array<std::uint8_t, kCapacity> bytes_{};
    Position end_ = kFirst;
};
