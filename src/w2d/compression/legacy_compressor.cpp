/*
 * Turns input into tokens of literals and matches against the last 65,536 bytes, a history that
 * start primes with the preset dictionary. Input waits in pending_; encode_pending moves it into
 * history_, either as literals held back in literals_ or as a match, and hash chains find earlier
 * places where four bytes recur. A match that reaches the end of pending_ stays open until more
 * input or stop settles it. The calls go start, compress as often as needed, stop.
 */
#include "w2d/compression/legacy_compressor.h"

#include <utility>

#include "w2d/compression/compression_marker.h"
#include "w2d/compression/preset_dictionary.h"
#include "w2d/stream/stream_file.h"

namespace {

using namespace WT_Legacy_Format;

constexpr int kWholeDictionaryVersion = 37;
constexpr std::size_t kHashedBytes = 4;

/// A search ends with the candidate after so many.
constexpr int kMaxCandidates = 64;

// The result fits 16 bits without a mask, as its largest term is 255 << 8 = 65,280, so it can
// index newest_of_hash_ directly. Different bytes may share a hash; length_of_match compares the
// bytes themselves.
template <class Bytes>
std::size_t hash_at(const Bytes& bytes, std::uint64_t first) {
    return static_cast<std::size_t>(bytes[first + 3] << 8 ^ bytes[first + 2] << 5 ^
                                    bytes[first + 1] << 3 ^ bytes[first]);
}

}  // namespace

WT_Result WT_Legacy_Compressor::start() {
    newest_of_hash_.fill(WT_History_Buffer::kNowhere);
    WT_TRY(WT_Compression_Marker().serialize(file_));
    started_ = true;
    prime_history();
    return WT_Result::Ok;
}

// Targets before 37 get the dictionary without its first 65 bytes. Offsets count back from the
// newest byte, so the rest keeps its offsets either way.
void WT_Legacy_Compressor::prime_history() {
    const bool whole = file_.target_version() >= kWholeDictionaryVersion;
    const std::size_t first = whole ? 0 : WT_Preset_Dictionary::kNewerOpcodesSize;
    for (const std::uint8_t byte : WT_Preset_Dictionary::bytes().subspan(first)) {
        add_to_history(byte);
    }
}

void WT_Legacy_Compressor::add_to_history(std::uint8_t byte) {
    history_.add(byte);
    if (history_.size() < kHashedBytes) return;

    // The byte just added completes a group of four: with end() at 10, the group at 6 to 9 enters
    // its chain.
    const Position position = history_.end() - kHashedBytes;
    older_than(position) = std::exchange(newest_of_hash_[hash_at(history_, position)], position);
}

WT_Result WT_Legacy_Compressor::compress(WT_Bytes bytes) {
    WT_TRY(failure_);
    pending_.add(bytes);
    return failure_ = encode_pending();
}

WT_Result WT_Legacy_Compressor::encode_pending() {
    while (true) {
        if (has_match()) {
            // The match was left open by an earlier call. If it now falls short of the end, older
            // candidates may still beat it.
            extend_match();
            if (!match_reaches_end()) search_chain(older_than(match_));
        } else {
            if (pending_.count() < kHashedBytes) return WT_Result::Ok;
            // A match has to beat 3 bytes, which makes its code at least 1; code 0 stands for no
            // match.
            best_length_ = kMatchBias;
            candidates_tried_ = 0;
            search_chain(newest_of_hash_[hash_at(pending_.peek(), 0)]);
        }
        if (match_reaches_end()) return WT_Result::Ok;
        WT_TRY(has_match() ? emit_match() : take_literal());
    }
}

void WT_Legacy_Compressor::search_chain(Position candidate) {
    for (; candidate >= history_.begin(); candidate = older_than(candidate)) {
        const std::size_t length = length_of_match(candidate, 0);
        if (length > best_length_) {
            match_ = candidate;
            best_length_ = length;
        }
        if (match_reaches_end() || ++candidates_tried_ > kMaxCandidates) return;
    }
}

void WT_Legacy_Compressor::extend_match() {
    best_length_ = length_of_match(match_, best_length_);
}

std::size_t WT_Legacy_Compressor::length_of_match(Position candidate, std::size_t known) const {
    const WT_Bytes input = pending_.peek();
    const auto held = static_cast<std::size_t>(history_.end() - candidate);
    // A match may not run past the newest byte: a candidate 5 bytes back can repeat 5 bytes at
    // most.
    const std::size_t limit = std::min({input.size(), held, kMaxMatch});

    std::size_t length = known;
    while (length < limit && input[length] == history_[candidate + length]) ++length;
    return length;
}

WT_Result WT_Legacy_Compressor::take_literal() {
    const std::uint8_t byte = pending_.peek().front();
    pending_.drop(1);
    add_to_history(byte);
    literals_[literal_count_++] = byte;
    return literal_count_ == kMaxLiterals ? emit_token(0) : WT_Result();
}

// With 20 literals and a match of 5, the code is 5 - 3 = 2, the first byte 0x2F and the second 20
// - 15 = 5. Code 0 may be passed only while literals wait, as a token of 0 ends the data.
WT_Result WT_Legacy_Compressor::emit_token(std::size_t match_code) {
    const std::size_t count = std::exchange(literal_count_, 0);
    const std::array head = {
        static_cast<std::uint8_t>(std::min(match_code, kExtended) << kMatchShift |
                                  std::min(count, kExtended)),
        static_cast<std::uint8_t>(count - kExtended),
    };
    WT_TRY(file_.write_raw(WT_Bytes(head).first(count < kExtended ? 1 : 2)));
    return file_.write_raw(WT_Bytes(literals_).first(count));
}

WT_Result WT_Legacy_Compressor::emit_match() {
    const std::size_t code = best_length_ - kMatchBias;
    WT_TRY(emit_token(code));

    std::array<std::uint8_t, 3> tail = {static_cast<std::uint8_t>(code - kExtended)};
    // Offset 0 is the newest byte. It must be worked out before the matched bytes join the
    // history, since they move end().
    to_little_endian(static_cast<std::uint16_t>(history_.end() - 1 - match_), &tail[1]);
    WT_TRY(file_.write_raw(WT_Bytes(tail).subspan(code < kExtended ? 1 : 0)));

    match_ = WT_History_Buffer::kNowhere;
    for (const std::uint8_t byte : pending_.peek().first(best_length_)) add_to_history(byte);
    pending_.drop(best_length_);
    return WT_Result::Ok;
}

WT_Result WT_Legacy_Compressor::stop() {
    WT_TRY(failure_);
    // encode_pending leaves either a match over all that is pending, or fewer than four bytes,
    // which go out as literals.
    if (has_match()) WT_TRY(emit_match());
    while (!pending_.is_empty()) WT_TRY(take_literal());
    if (literal_count_ > 0) WT_TRY(emit_token(0));

    const std::uint8_t end[] = {kEndToken, '}'};
    WT_TRY(file_.write_raw(end));
    history_.clear();
    started_ = false;
    return WT_Result::Ok;
}
