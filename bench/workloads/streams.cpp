/*
 * Makes W2D streams in memory for benchmarks to write, read or inflate, and times zlib on such a
 * stream as a baseline. `polylines` and `layers` write nothing themselves: they return functions
 * that `streamWith` calls between opening and closing a stream file. Results of the W2D calls go
 * through `check`, so a failure throws instead of being timed as work done.
 */
#include "bench/streams.h"

#include <array>
#include <random>
#include <stdexcept>
#include <string>

#include <zlib.h>

#include "support/memory_stream.h"
#include "w2d/compression/preset_dictionary.h"
#include "w2d/w2d.h"

namespace bench {

void check(WT_Result result, WT_Result expected) {
    if (result != expected) throw std::runtime_error("result " + std::to_string(result));
}

void forEachPolyline(int count, const std::function<void(std::span<const WT_Point32>)>& visit) {
    constexpr int kLongestStep = 100;
    // The fixed seed makes each call repeat the same sequence. The standard leaves the algorithms
    // of the distributions open, so another standard library may give other polylines.
    std::minstd_rand random(1);
    std::uniform_int_distribution step(-kLongestStep, kLongestStep);
    // One buffer for all polylines: the span given to `visit` shows values that the next polyline
    // overwrites.
    std::array<WT_Point32, 16> points;
    std::uniform_int_distribution<std::size_t> size(2, points.size());

    WT_Point32 position;
    for (int index = 0; index < count; ++index) {
        const auto line = std::span(points).first(size(random));
        // `position` carries over, so a polyline starts one step from the end of the last. The
        // braces of `WT_Point32{...}` fix the order of the two random calls, which parentheses
        // would not.
        for (WT_Point32& point : line)
            point = position = position + WT_Point32{step(random), step(random)};
        visit(line);
    }
}

Content polylines(int count) {
    return [=](WT_Stream_File& file) {
        file.desired_attribute_state().color() = WT_Color({0, 0, 0});
        forEachPolyline(count, [&](std::span<const WT_Point32> points) {
            check(WT_Polyline(points).serialize(file));
        });
    };
}

Content layers(int count) {
    return [=](WT_Stream_File& file) {
        for (int index = 0; index < 2 * count; ++index) {
            // Numbers start at 1. With a count of 5,000, index 4,999 gives layer 5,000 and index
            // 5,000 gives layer 1 again.
            const int number = index % count + 1;
            check(
                WT_Layer(file, number, ("Layer" + std::to_string(number)).c_str()).serialize(file));
            check(WT_Polyline({{index, 0}, {index, 10}}).serialize(file));
        }
    };
}

Bytes streamWith(const Content& content, bool compressed) {
    support::MemoryStream stream;
    WT_Stream_File file;
    file.options().set_compress_output(compressed);
    check(stream.open(file, WT_File_Mode::Write));
    content(file);
    check(file.close());
    // Taken only after `close` has succeeded. A member is not moved implicitly on return, so
    // without `std::move` the whole stream would be copied.
    return std::move(stream.bytes);
}

Work inflating(std::function<Bytes()> makeStream) {
    return [makeStream = std::move(makeStream)](benchmark::State& state) {
        constexpr std::size_t kHeaderAndMarker = 19;
        Bytes stream = makeStream();
        Bytes buffer(64 * 1024);
        const WT_Bytes dictionary = WT_Preset_Dictionary::for_zlib();
        for (auto _ : state) {
            z_stream zlib{};
            inflateInit(&zlib);
            // Inflating has to start exactly at the zlib header, so the stream must be a
            // compressed one and longer than the bytes skipped.
            zlib.next_in = &stream[kHeaderAndMarker];
            zlib.avail_in = static_cast<uInt>(stream.size() - kHeaderAndMarker);
            int status = Z_OK;
            while (status == Z_OK) {
                zlib.next_out = buffer.data();
                zlib.avail_out = static_cast<uInt>(buffer.size());
                status = inflate(&zlib, Z_NO_FLUSH);
                // zlib asks for the dictionary after reading the header. Setting it gives `Z_OK`,
                // which keeps the loop going; a dictionary that does not match gives an error,
                // which ends it.
                if (status == Z_NEED_DICT)
                    status = inflateSetDictionary(&zlib, dictionary.data(),
                                                  static_cast<uInt>(dictionary.size()));
            }
            inflateEnd(&zlib);
            if (status != Z_STREAM_END) state.SkipWithError("zlib could not inflate the stream");
        }
    };
}

}  // namespace bench
