#pragma once

#include <array>

#include "w2d/compression/compressor.h"
#include "w2d/compression/legacy_format.h"

/// Reads one block of the legacy method. A match that does not lie within the history is
/// `Corrupt_Data`.
///
/// Bytes taken past the end of the block are handed back to the file, which must outlive this
/// object.
class WT_Legacy_Decompressor final : public WT_Decompressor {
public:
    explicit WT_Legacy_Decompressor(WT_Stream_File& file) : file_(file) {}

    WT_Result start() override;
    WT_Result decompress(std::size_t count, std::span<std::uint8_t> buffer,
                         std::size_t& produced) override;

private:
    enum class State {
        Token,
        Literal_Extension,
        Literals,
        Length_Extension,
        Offset_Low,
        Offset_High,
        Copy,
    };

    void prime_history();
    WT_Result refill();
    std::uint8_t next_input();
    std::uint8_t next_output();

    /// Takes in a byte that is not a literal; gives `Ok` as long as the data goes on.
    WT_Result read_control(std::uint8_t byte);
    WT_Result begin_copy(std::size_t offset);
    State state_after_literals() const;

    WT_Stream_File& file_;
    std::array<std::uint8_t, 512> input_{};
    WT_Bytes unread_;

    /// The end of the data, or what is wrong with it, once it has been met.
    WT_Result outcome_;

    /// Without a primer, offsets count from the oldest byte and not back from the newest.
    bool primed_ = false;
    WT_History_Buffer history_;

    State state_ = State::Token;
    std::size_t literals_due_ = 0;
    std::size_t match_code_ = 0;
    std::uint8_t offset_low_ = 0;
    WT_History_Buffer::Position source_ = 0;
    WT_History_Buffer::Position source_end_ = 0;
};
