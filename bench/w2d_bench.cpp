// The W2D library alone.

#include <string>

#include <zlib.h>

#include "bench/once.h"
#include "bench/streams.h"
#include "support/scratch_directory.h"
#include "w2d/compression/preset_dictionary.h"
#include "w2d/w2d.h"

namespace {

using namespace bench;

void read(const std::filesystem::path& path) {
    WT_Stream_File file;
    file.set_filename(path.u16string().c_str());
    file.set_file_mode(WT_File_Mode::Read);
    // A failed `open` skips the loop and is thrown by `check`, as is any end but the end-of-stream
    // opcode, so a stream that breaks off never passes for a complete read.
    WT_Result result = file.open();
    while (result == WT_Result::Ok) result = file.process_next_object();
    check(result, WT_Result::End_Of_Stream_Opcode);
}

Work reading(std::function<Bytes()> makeStream) {
    return [makeStream = std::move(makeStream)](benchmark::State& state) {
        const support::ScratchDirectory directory;
        const auto path = directory.write("stream", makeStream());
        for (auto _ : state) read(path);
    };
}

Work writing(Content content) {
    return [content = std::move(content)](benchmark::State& state) {
        // The returned bytes are dropped: the work is the serialising, compressed by default, into
        // memory and not to a file.
        for (auto _ : state) streamWith(content);
    };
}

void writingPolylines(benchmark::State& state) {
    // Built before the timing starts, so neither the random numbers nor the construction of the
    // polylines count. The work that `writing` returns is called at once, while the `lines` its
    // lambda refers to still exist.
    std::vector<WT_Polyline> lines;
    forEachPolyline(kMillion,
                    [&](std::span<const WT_Point32> points) { lines.emplace_back(points); });
    writing([&](WT_Stream_File& file) {
        for (const WT_Polyline& line : lines) check(line.serialize(file));
    })(state);
}

void deflatingPolylines(benchmark::State& state) {
    // The same polylines that `writingPolylines` serialises, already in stream form but
    // uncompressed, so the loop measures deflate alone.
    Bytes plain = streamWith(polylines(kMillion), false);
    Bytes packed(compressBound(plain.size()));
    const WT_Bytes dictionary = WT_Preset_Dictionary::for_zlib();
    for (auto _ : state) {
        z_stream zlib{};
        deflateInit2(&zlib, 7, Z_DEFLATED, 15, 9, Z_DEFAULT_STRATEGY);
        // Has to come between `deflateInit2` and the first `deflate`: with a zlib header, the
        // dictionary can be set only before any compression.
        deflateSetDictionary(&zlib, dictionary.data(), static_cast<uInt>(dictionary.size()));
        zlib.next_in = plain.data();
        zlib.avail_in = static_cast<uInt>(plain.size());
        zlib.next_out = packed.data();
        zlib.avail_out = static_cast<uInt>(packed.size());
        if (deflate(&zlib, Z_FINISH) != Z_STREAM_END) state.SkipWithError("zlib could not deflate");
        deflateEnd(&zlib);
    }
}

/// Each link in full, and then each again by its index.
Content links(int count) {
    return [=](WT_Stream_File& file) {
        for (int index = 0; index < 2 * count; ++index) {
            const WT_URL_Item item(
                index % count, ("http://example.org/" + std::to_string(index % count)).c_str(), "");
            // Only the first pass adds to the list. With a count of 10,000, index 10,003 makes
            // item 3 again, which was added at index 3.
            if (index < count) file.desired_attribute_state().url_list().add(item);
            WT_URL url;
            url.url_list().add(item);
            check(url.serialize(file));
        }
    };
}

Content nodes(int count) {
    return [=](WT_Stream_File& file) {
        // The second half repeats the numbers and names of the first: with a count of 10,000,
        // index 10,003 is number 3, `Node3`, again.
        for (int index = 0; index < 2 * count; ++index) {
            check(WT_Object_Node(file, index % count,
                                 ("Node" + std::to_string(index % count)).c_str())
                      .serialize(file));
        }
    };
}

Ratio scaling(const std::string& name, Content (*content)(int), int count) {
    const auto both = [](const Content& objects) -> Work {
        return [=](benchmark::State& state) {
            const support::ScratchDirectory directory;
            // Writing and reading are both timed, and each iteration writes the file anew.
            for (auto _ : state) read(directory.write("stream", streamWith(objects)));
        };
    };
    // Linear growth gives a ratio near 10; quadratic growth would give one near 100.
    return {"W2D: write and read ten times the " + name, 12, both(content(10 * count)),
            both(content(count))};
}

const Limit memory("W2D: memory for reading 1,000,000 polylines, over 1,000", 1, "MB", [] {
    const auto peak = [](int count) {
        const support::ScratchDirectory directory;
        // This call writes the file that the next one reads. Its own peak is dropped, and only
        // that of the reading is returned.
        peakMegabytes([&] { directory.write("stream", streamWith(polylines(count))); });
        return peakMegabytes([&] { read(directory / "stream"); });
    };
    // The subtraction removes what reading takes whatever the length of the stream, leaving what
    // grows with the number of polylines.
    return peak(kMillion) - peak(1000);
});

// One source for both works of the first claim, defined above `claims` because that copies it
// during initialisation.
const auto millionPolylines = once([] { return streamWith(polylines(kMillion)); });

const Ratio claims[] = {
    {"W2D: read 1,000,000 polylines / inflate", 2.5, reading(millionPolylines),
     inflating(millionPolylines)},
    {"W2D: write 1,000,000 polylines / deflate", 1.3, writingPolylines, deflatingPolylines},
    scaling("polylines", polylines, 20'000),
    scaling("links", links, 10'000),
    scaling("layers", layers, 5000),
    scaling("nodes", nodes, 10'000),
};

}  // namespace
