#pragma once

#include <array>

#include "w2d/compression/compressor.h"
#include "w2d/compression/legacy_format.h"
#include "w2d/stream/fifo.h"

/// Writes one block of the legacy method, as streams from 00.23 on have it. It takes about a
/// megabyte, so it does not belong on the stack.
class WT_Legacy_Compressor final : public WT_Compressor {
public:
    explicit WT_Legacy_Compressor(WT_Stream_File& file) : file_(file) {}

    WT_Result start() override;
    bool is_compression_started() const override { return started_; }
    WT_Result compress(WT_Bytes bytes) override;
    WT_Result stop() override;

private:
    using Position = WT_History_Buffer::Position;

    void prime_history();
    void add_to_history(std::uint8_t byte);
    Position& older_than(Position position) {
        return older_[position % WT_History_Buffer::kCapacity];
    }

    WT_Result encode_pending();
    void search_chain(Position candidate);
    void extend_match();

    /// How many pending bytes the history repeats at `candidate`, given that `known` of them agree.
    std::size_t length_of_match(Position candidate, std::size_t known) const;
    bool has_match() const { return match_ != WT_History_Buffer::kNowhere; }

    /// Such a match may still grow when more input comes.
    bool match_reaches_end() const { return best_length_ == pending_.count(); }

    WT_Result take_literal();
    WT_Result emit_match();

    /// Writes a token and the literals that were waiting for one.
    WT_Result emit_token(std::size_t match_code);

    WT_Stream_File& file_;
    bool started_ = false;
    WT_Result failure_;
    WT_FIFO pending_;
    std::array<std::uint8_t, WT_Legacy_Format::kMaxLiterals> literals_{};
    std::size_t literal_count_ = 0;

    // Positions at which four bytes of one hash begin form a chain, newest first. It ends at the
    // first position that the history no longer holds.
    WT_History_Buffer history_;
    std::array<Position, 65'536> newest_of_hash_;               ///< Filled by `start`.
    std::array<Position, WT_History_Buffer::kCapacity> older_;  ///< Filled as the history grows.

    Position match_ = WT_History_Buffer::kNowhere;
    std::size_t best_length_ = 0;
    int candidates_tried_ = 0;
};
