/*
 * Gathers input in input_ and deflates it whenever that is full; output_ goes to the file when it
 * is full or the data ends. start must come first, as it sets up zlib, the dictionary and the
 * marker, and stop deflates the rest and closes the block. A failure met by compress stays in
 * failure_, which later calls to compress and stop return.
 */
#include "w2d/compression/zlib_compressor.h"

#include <algorithm>
#include <utility>

#include "platform/zlib_memory.h"
#include "w2d/compression/compression_marker.h"
#include "w2d/compression/preset_dictionary.h"
#include "w2d/compression/zlib_result.h"
#include "w2d/stream/stream_file.h"

namespace {

constexpr int kLevel = 7;
// A window of 2^15 = 32,768 bytes, which has room for the whole zlib dictionary of 11,476.
constexpr int kWindowBits = 15;
constexpr int kMemoryLevel = 9;

}  // namespace

WT_Result WT_Zlib_Compressor::start() {
    // The marker comes last, so that a failure leaves no open block in the stream.
    const WT_Bytes dictionary = WT_Preset_Dictionary::for_zlib();
    platform::useOurMemory(stream_);
    WT_TRY(result_of_zlib(
        deflateInit2(&stream_, kLevel, Z_DEFLATED, kWindowBits, kMemoryLevel, Z_DEFAULT_STRATEGY)));
    // zlib takes a dictionary after deflateInit2 and before the first deflate.
    WT_TRY(result_of_zlib(
        deflateSetDictionary(&stream_, dictionary.data(), static_cast<uInt>(dictionary.size()))));
    WT_TRY(WT_Compression_Marker().serialize(file_));

    stream_.next_out = output_.data();
    stream_.avail_out = static_cast<uInt>(output_.size());
    started_ = true;
    return WT_Result::Ok;
}

WT_Result WT_Zlib_Compressor::compress(WT_Bytes bytes) {
    while (failure_ == WT_Result::Ok && !bytes.empty()) {
        const std::size_t size = std::min(bytes.size(), input_.size() - input_size_);
        std::ranges::copy(bytes.first(size), input_.begin() + input_size_);
        input_size_ += size;
        bytes = bytes.subspan(size);
        if (input_size_ == input_.size()) failure_ = deflate_input(Z_NO_FLUSH);
    }
    return failure_;
}

WT_Result WT_Zlib_Compressor::stop() {
    WT_TRY(failure_);
    WT_TRY(deflate_input(Z_FINISH));
    WT_TRY(file_.write_raw(as_bytes("}")));
    started_ = false;
    return WT_Result::Ok;
}

WT_Result WT_Zlib_Compressor::deflate_input(int flush) {
    stream_.next_in = input_.data();
    // input_size_ can drop to 0 at once, as the loop below either uses up the input or fails.
    stream_.avail_in = static_cast<uInt>(std::exchange(input_size_, 0));

    int status = Z_OK;
    // Finishing goes on without input until zlib reports the end, since zlib may still hold data.
    // Otherwise the loop stops once the input is used up.
    while (flush == Z_FINISH ? status != Z_STREAM_END : stream_.avail_in > 0) {
        status = deflate(&stream_, flush);
        if (status != Z_OK && status != Z_STREAM_END) return WT_Result::Not_Supported;
        // A partly filled output_ is kept for the next call. A full one is written at once, so
        // deflate has room whenever it is called.
        if (stream_.avail_out > 0 && status != Z_STREAM_END) continue;

        WT_TRY(file_.write_raw({output_.data(), stream_.next_out}));
        stream_.next_out = output_.data();
        stream_.avail_out = static_cast<uInt>(output_.size());
    }
    return WT_Result::Ok;
}
