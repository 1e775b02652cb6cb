/*
 * Decodes tokens with a state machine that keeps its place in members, so input may run short at
 * any point and a later call goes on from there. decompress passes control bytes to read_control
 * and takes output from next_output; what it produces also enters history_, from which matches are
 * copied. start must come first, as it settles how offsets count.
 */
#include "w2d/compression/legacy_decompressor.h"

#include "w2d/compression/preset_dictionary.h"
#include "w2d/stream/stream_file.h"

using namespace WT_Legacy_Format;

WT_Result WT_Legacy_Decompressor::start() {
    primed_ = file_.stream_version() >= WT_Version::kPrimedLegacyCompression;
    if (primed_) prime_history();
    return WT_Result::Ok;
}

void WT_Legacy_Decompressor::prime_history() {
    for (const std::uint8_t byte : WT_Preset_Dictionary::bytes()) history_.add(byte);
}

WT_Result WT_Legacy_Decompressor::decompress(std::size_t count, std::span<std::uint8_t> buffer,
                                             std::size_t& produced) {
    produced = 0;
    while (produced < buffer.size() && outcome_ == WT_Result::Ok) {
        if (state_ != State::Copy && unread_.empty()) {
            // Beyond count bytes, input already held is still used, but the file is not asked for
            // more.
            if (produced >= count) break;
            WT_TRY(refill());
        }
        if (state_ == State::Copy || state_ == State::Literals) {
            buffer[produced] = next_output();
            history_.add(buffer[produced++]);
        } else {
            outcome_ = read_control(next_input());
        }
    }
    // outcome_ stays set, so an end met after count bytes is told by a later call that falls
    // short.
    return produced < count ? outcome_ : WT_Result();
}

WT_Result WT_Legacy_Decompressor::refill() {
    std::size_t delivered = 0;
    const WT_Result result = file_.read_raw(input_, delivered);
    // Set before the result is checked, so that bytes delivered along with a failure are kept for
    // the next call.
    unread_ = WT_Bytes(input_).first(delivered);
    if (result != WT_Result::End_Of_Input) WT_TRY(result);
    return unread_.empty() ? WT_Result::Partial_Read : WT_Result::Ok;
}

std::uint8_t WT_Legacy_Decompressor::next_input() {
    const std::uint8_t byte = unread_.front();
    unread_ = unread_.subspan(1);
    return byte;
}

std::uint8_t WT_Legacy_Decompressor::next_output() {
    if (state_ == State::Literals) {
        if (--literals_due_ == 0) state_ = state_after_literals();
        return next_input();
    }
    // The caller adds the byte to the history after this read, so a copy from the oldest position
    // reads its slot before that is overwritten.
    if (source_ + 1 == source_end_) state_ = State::Token;
    return history_[source_++];
}

WT_Result WT_Legacy_Decompressor::read_control(std::uint8_t byte) {
    switch (state_) {
        case State::Token:
            if (byte == kEndToken) {
                // Input comes in pieces of up to 512 bytes, so what was read beyond the end token,
                // from the '}' on, goes back to the file.
                WT_TRY(file_.push_back_input(unread_));
                return WT_Result::Decompression_Ended;
            }
            // 0x2F gives 15 literals and code 2. An extension byte of 5 then makes 20 literals,
            // and the match is 2 + 3 = 5 bytes long.
            literals_due_ = byte & kExtended;
            match_code_ = byte >> kMatchShift;
            state_ = literals_due_ == kExtended ? State::Literal_Extension : State::Literals;
            if (literals_due_ == 0) state_ = state_after_literals();
            return WT_Result::Ok;
        case State::Literal_Extension:
            literals_due_ += byte;
            state_ = State::Literals;
            return WT_Result::Ok;
        case State::Length_Extension:
            match_code_ += byte;
            state_ = State::Offset_Low;
            return WT_Result::Ok;
        case State::Offset_Low:
            offset_low_ = byte;
            state_ = State::Offset_High;
            return WT_Result::Ok;
        default: return begin_copy(std::size_t{byte} << 8 | offset_low_);
    }
}

WT_Legacy_Decompressor::State WT_Legacy_Decompressor::state_after_literals() const {
    if (match_code_ == 0) return State::Token;
    return match_code_ == kExtended ? State::Length_Extension : State::Offset_Low;
}

WT_Result WT_Legacy_Decompressor::begin_copy(std::size_t offset) {
    // Keeps the source from lying before the oldest byte; with an empty history no offset passes.
    if (offset >= history_.size()) return WT_Result::Corrupt_Data;

    source_ = primed_ ? history_.end() - 1 - offset : history_.begin() + offset;
    source_end_ = source_ + match_code_ + kMatchBias;
    state_ = State::Copy;
    // In a primed history, offset 3 allows a match of 4 bytes; one of 5 would run past the newest
    // byte.
    return source_end_ <= history_.end() ? WT_Result::Ok : WT_Result::Corrupt_Data;
}
