#include "w2d/compression/zlib_decompressor.h"

#include "platform/zlib_memory.h"
#include "w2d/compression/preset_dictionary.h"
#include "w2d/compression/zlib_result.h"
#include "w2d/stream/stream_file.h"

namespace {

// The header of a zlib stream: a byte, the flags, and if they say so the dictionary's checksum.
constexpr std::size_t kFlagsOffset = 1;
constexpr std::size_t kHeaderSize = 6;
constexpr std::uint8_t kDictionaryFlag = 0x20;

uLong dictionary_checksum() {
    static const uLong checksum = [] {
        const WT_Bytes dictionary = WT_Preset_Dictionary::for_zlib();
        return adler32_z(adler32_z(0, nullptr, 0), dictionary.data(), dictionary.size());
    }();
    return checksum;
}

}  // namespace

WT_Result WT_Zlib_Decompressor::start() {
    platform::useOurMemory(stream_);
    return result_of_zlib(inflateInit(&stream_));
}

WT_Result WT_Zlib_Decompressor::decompress(std::size_t count, std::span<std::uint8_t> buffer,
                                           std::size_t& produced) {
    stream_.next_out = buffer.data();
    stream_.avail_out = static_cast<uInt>(buffer.size());
    produced = 0;
    while (produced < count) {
        WT_TRY(outcome_);
        if (needs_input_) WT_TRY(refill());

        const std::size_t before = produced;
        outcome_ = inflate_input();
        produced = buffer.size() - stream_.avail_out;

        // The checksum follows the last byte. If the reader never asks for more, it must still
        // fail.
        if (outcome_ == WT_Result::Corrupt_Data && produced > before) --produced;
    }
    return WT_Result::Ok;
}

WT_Result WT_Zlib_Decompressor::refill() {
    std::size_t delivered = 0;
    const WT_Result result = file_.read_raw(input_, delivered);
    if (result != WT_Result::End_Of_Input) WT_TRY(result);
    if (delivered == 0) return WT_Result::Partial_Read;

    claim_our_dictionary({input_.data(), delivered});
    stream_.next_in = input_.data();
    stream_.avail_in = static_cast<uInt>(delivered);
    return WT_Result::Ok;
}

// Other writers have other web addresses in their dictionary, and zlib refuses one whose checksum
// is not the header's. So the header is given ours. The checksum of the data still catches a block
// that really refers to those addresses.
void WT_Zlib_Decompressor::claim_our_dictionary(std::span<std::uint8_t> input) {
    for (std::uint8_t& byte : input) {
        if (header_bytes_seen_ == kHeaderSize) return;
        const std::size_t offset = header_bytes_seen_++;
        if (offset == kFlagsOffset) has_dictionary_ = (byte & kDictionaryFlag) != 0;
        if (offset > kFlagsOffset && has_dictionary_) {
            byte =
                static_cast<std::uint8_t>(dictionary_checksum() >> 8 * (kHeaderSize - 1 - offset));
        }
    }
}

WT_Result WT_Zlib_Decompressor::inflate_input() {
    const int status = inflate(&stream_, Z_SYNC_FLUSH);
    needs_input_ = stream_.avail_in == 0 && stream_.avail_out > 0;
    switch (status) {
        case Z_NEED_DICT: {
            const WT_Bytes dictionary = WT_Preset_Dictionary::for_zlib();
            return result_of_zlib(inflateSetDictionary(&stream_, dictionary.data(),
                                                       static_cast<uInt>(dictionary.size())));
        }
        case Z_STREAM_END:
            WT_TRY(file_.push_back_input({stream_.next_in, stream_.avail_in}));
            return WT_Result::Decompression_Ended;
        case Z_BUF_ERROR: return needs_input_ ? WT_Result::Ok : WT_Result::Not_Supported;
        default: return result_of_zlib(status);
    }
}
