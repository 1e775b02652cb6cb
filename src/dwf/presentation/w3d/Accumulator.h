#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "dwf/presentation/w3d/Status.h"

/// Moves bytes between opcode handlers and a caller's buffers of any size, plain or through zlib.
///
/// One accumulator either writes or reads. It borrows each buffer until the next is provided, and
/// keeps what a buffer had no room for, or what it fell short of, as its spill.
class W3DAccumulator {
public:
    W3DAccumulator();
    ~W3DAccumulator();

    /// \name Writing
    /// @{

    /// Output goes to `buffer` from now on, the spill first. Pending while some of that is left.
    W3DStatus provideRoom(std::span<std::uint8_t> buffer);

    /// Takes all of the bytes, or is pending and takes none when there is no room at all.
    W3DStatus put(const void* data, std::size_t count);

    /// Pending until the bytes put so far have been sent.
    W3DStatus startCompression();

    /// Pending until the whole of the compressed data has been sent.
    W3DStatus endCompression();

    /// The unused bytes at the end of the output buffer.
    std::size_t room() const { return room_.size(); }

    /// The plain bytes put and the compressed bytes produced so far.
    std::size_t total() const { return total_; }
    /// @}

    /// \name Reading
    /// @{

    /// Input comes from `buffer` from now on, in place of what `unread` counted.
    void provideInput(std::span<const std::uint8_t> buffer) { input_ = buffer; }

    /// Delivers all of the bytes, or is pending and delivers none; the input is then used up.
    W3DStatus get(void* buffer, std::size_t count);

    /// The input that follows is compressed, up to the end that it marks itself.
    W3DStatus startDecompression();

    std::size_t unread() const { return input_.size(); }

    /// The size of the last request that was left pending.
    std::size_t needed() const { return needed_; }
    /// @}

    std::size_t spilled() const { return spill_.size() - spillStart_; }
    bool compressing() const { return zlib_ != nullptr; }

    /// Returns `Error`. `message` is kept by its address.
    W3DStatus error(const char* message);

    /// Null until there has been one.
    const char* lastError() const { return lastError_; }

private:
    class Zlib;

    W3DStatus send(std::span<const std::uint8_t>& bytes);
    W3DStatus inflateUntilSpilled(std::size_t count);
    void spill(std::span<const std::uint8_t> bytes);
    std::span<const std::uint8_t> pending() const {
        return {spill_.data() + spillStart_, spilled()};
    }
    void dropSpilled(std::size_t count);

    std::vector<std::uint8_t> spill_;  ///< Never holds compressed bytes.
    std::size_t spillStart_ = 0;
    std::span<std::uint8_t> room_;
    std::span<const std::uint8_t> input_;
    std::size_t needed_ = 0;
    std::size_t total_ = 0;
    std::unique_ptr<Zlib> zlib_;
    const char* lastError_ = nullptr;
};
