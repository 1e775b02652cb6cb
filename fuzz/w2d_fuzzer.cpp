// The W2D reader, and the writer on what it read. The first byte of the input chooses how; the rest
// is a stream.

#include "fuzz/require.h"
#include "support/memory_stream.h"
#include "w2d/w2d.h"

using support::Bytes;
using support::MemoryStream;

namespace {

constexpr std::size_t kHeaderSize = 12;

/// A few compressed bytes can hold any number.
constexpr int kMostObjects = 2000;

constexpr int kVersions[] = {601, 600, 55, 41, 38, 36, 32, 22};

struct Choices {
    explicit Choices(std::uint8_t bits)
        : version(kVersions[bits & 7]),
          binary(bits & 8),
          compressed(bits & 16),
          wrapped(bits & 32),
          turn(90 * (bits >> 6)) {}

    int version;
    bool binary;
    bool compressed;

    /// The input is put into a compressed block first, whose checksum changes could never keep up
    /// with.
    bool wrapped;

    /// Any but 0 makes a transform apply.
    int turn;
};

template <class Work>
WT_Result attempt(Work work) {
    try {
        return work();
    } catch (const WT_Result::Enum thrown) {
        return thrown;
    }
}

Bytes wrapped(const Bytes& input, int version) {
    if (input.size() < kHeaderSize) return input;
    MemoryStream stream;
    WT_Stream_File file;
    file.options().set_version(version);
    (void)stream.open(file, WT_File_Mode::Write);
    file.options().set_compress_output(true);
    (void)file.write(WT_Bytes(input).subspan(kHeaderSize));
    (void)file.close();
    std::copy_n(input.begin(), kHeaderSize, stream.bytes.begin());
    return stream.bytes;
}

/// Repeats `step` on the stream, and gives each object that it completes to `take`.
template <class Take>
WT_Result walk(MemoryStream stream, const Choices& choices, WT_Result (WT_Stream_File::*step)(),
               Take take) {
    WT_Stream_File file;
    file.options().apply_transform = choices.turn != 0;
    file.options().transform = {{-7, 1 << 30}, 3.5, -0.25, choices.turn};
    WT_TRY(stream.open(file, WT_File_Mode::Read));

    for (int count = 0, idle = 0; count < kMostObjects && idle < 4;) {
        const std::size_t before = stream.position;
        const WT_Result result = attempt([&] { return (file.*step)(); });
        idle = result == WT_Result::Partial_Read && stream.position == before ? idle + 1 : 0;
        if (result == WT_Result::Partial_Read) continue;
        WT_TRY(result);
        take(*file.current_object(), file);
        ++count;
    }
    return WT_Result::Partial_Read;
}

WT_Result copy(const MemoryStream& source, const Choices& choices, Bytes& copied) {
    MemoryStream sink;
    WT_Stream_File writer;
    writer.options().set_version(choices.version, &writer);
    writer.options().set_binary_output(choices.binary);
    writer.options().set_compress_output(choices.compressed);
    writer.options().apply_transform = choices.turn == 90;
    writer.options().transform = {{5, 5}, 1e6, 1, choices.turn};
    (void)sink.open(writer, WT_File_Mode::Write);

    const WT_Result result =
        walk(source, choices, &WT_Stream_File::process_next_object,
             [&](WT_Object& object, WT_Stream_File& file) {
                 fuzz::require(file.paren_depth() == 0, "an object closes its own parentheses");
                 if (auto* drawable = dynamic_cast<WT_Drawable*>(&object))
                     drawable->update_bounds(&file);
                 if (object.object_id() == WT_DWF_Header::kId ||
                     object.object_id() == WT_Compression_Marker::kId)
                     return;

                 const auto* attribute = dynamic_cast<const WT_Attribute*>(&object);
                 (void)attempt([&] {
                     return attribute && choices.binary ? attribute->sync(writer)
                                                        : object.serialize(writer);
                 });
             });
    (void)writer.close();
    copied = std::move(sink.bytes);
    return result;
}

void openBlocks(const Bytes& input) {
    for (const WT_File_Mode mode : {WT_File_Mode::Block_Read, WT_File_Mode::Append}) {
        // Offsets in the directory are claims too.
        MemoryStream stream{.bytes = input, .capacity = 2 * input.size() + 100'000};
        WT_Stream_File file;
        file.options().set_version(WT_Version::kBlocks);
        if (attempt([&] { return stream.open(file, mode); }) == WT_Result::Ok &&
            mode == WT_File_Mode::Append) {
            (void)WT_Polyline({{1, 2}, {3, 4}}).serialize(file);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const Choices choices(data[0]);
    Bytes input(data + 1, data + size);
    if (choices.wrapped) input = wrapped(input, choices.version);

    Bytes whole;
    if (copy({input}, choices, whole) == WT_Result::End_Of_Stream_Opcode) {
        Bytes piecemeal;
        const WT_Result result = copy({.bytes = input, .bytesPerRead = 1}, choices, piecemeal);
        fuzz::require(result == WT_Result::End_Of_Stream_Opcode && piecemeal == whole,
                      "a byte at a time gives the same objects");
    }

    const auto ignore = [](WT_Object&, WT_Stream_File&) {};
    (void)walk({whole}, choices, &WT_Stream_File::process_next_object, ignore);
    (void)walk({input}, choices, &WT_Stream_File::get_next_object, ignore);
    if (choices.version == WT_Version::kBlocks) openBlocks(input);
    return 0;
}
