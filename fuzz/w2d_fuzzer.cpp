// The W2D reader, and the writer on what it read. The first byte of the input chooses how; the rest
// is a stream.

#include "fuzz/require.h"
#include "support/every_class.h"
#include "w2d/w2d.h"

using fuzz::require;
using support::Bytes;
using support::MemoryStream;
using support::skipUnlessNeeded;
using ID = WT_Object::ID;

namespace {

constexpr std::size_t kHeaderSize = 12;

/// A few compressed bytes can hold any number.
constexpr int kMostObjects = 1000;

/// Each of them may be written behind the attributes that it needs.
constexpr int kMostObjectsWritten = 50 * kMostObjects;

constexpr int kVersions[] = {601, 600, 55, 41, 38, 36, 30, 22};

/// Starting a compressor takes longer than all the rest, so only some sizes of input get one.
constexpr std::size_t kSizesPerCompression = 16;

struct Choices {
    Choices(std::uint8_t bits, std::size_t size)
        : version(kVersions[bits & 7]),
          binary(bits & 8),
          compressed((bits & 16) != 0 && size % kSizesPerCompression == 0),
          wrapped((bits & 32) != 0 && size % kSizesPerCompression == 0),
          synced(size % 2 != 0),
          turn(90 * (bits >> 6)) {}

    int version;
    bool binary;
    bool compressed;

    /// The input is put into a compressed block first: mutations would never get its checksum
    /// right.
    bool wrapped;

    /// Attributes are written only if they change something.
    bool synced;

    /// Any but 0 transforms what is read, and 90 what is written too. 180 converts paper sizes.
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

/// The input with everything behind its header in a block compressed as at that version.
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

using Step = WT_Result (*)(WT_Stream_File&);

WT_Result process(WT_Stream_File& file) {
    return file.process_next_object();
}

/// Repeats `step` on the stream, and calls `take` after each that succeeds.
template <class Take>
WT_Result walk(MemoryStream stream, Step step, int most, int turn, Take take) {
    constexpr int kPatience = 4;
    WT_Stream_File file;
    file.options().apply_transform = turn != 0;
    file.options().transform = {{-7, 1 << 30}, 3.5, -0.25, turn};
    WT_TRY(stream.open(file, WT_File_Mode::Read));
    file.options().convert_units = turn == 180;

    for (int count = 0, idle = 0; count < most && idle < kPatience;) {
        const std::size_t before = stream.position;
        const WT_Result result = attempt([&] { return step(file); });
        idle = result == WT_Result::Partial_Read && stream.position == before ? idle + 1 : 0;
        if (result == WT_Result::Partial_Read) continue;
        WT_TRY(result);
        take(file);
        ++count;
    }
    return WT_Result::Partial_Read;
}

void ignore(WT_Stream_File&) {}

/// False if the stream need not read back any more.
bool writeBack(const WT_Object& object, WT_Stream_File& writer, bool synced) {
    const ID id = object.object_id();
    if (id == ID::DWF_Header || id == ID::Compression_Marker || id == ID::Directory) return true;

    if (const auto* reference = dynamic_cast<const WT_BlockRef*>(&object)) {
        // Synced on its own it would be undone by the desired one.
        (void)reference->serialize(writer);
        // The ASCII form has the least short, but its reader does not.
        const WT_Block_Fields& fields = reference->fields();
        return std::min(fields.first_short, fields.second_short) != INT16_MIN;
    }
    const auto* attribute = synced ? dynamic_cast<const WT_Attribute*>(&object) : nullptr;
    const WT_Result result =
        attempt([&] { return attribute ? attribute->sync(writer) : object.serialize(writer); });
    // An object that is refused leaves nothing behind, but the macro around it stays open.
    return result == WT_Result::Ok || writer.target_version() < WT_Version::kMacros ||
           !dynamic_cast<const WT_Object_Stream*>(&object);
}

/// What reading a stream ended with, and a stream of the objects up to there.
struct Copy {
    WT_Result result;
    Bytes bytes;
    bool sound;
};

Copy copy(const MemoryStream& source, const Choices& choices) {
    MemoryStream sink;
    WT_Stream_File writer;
    writer.options().set_version(choices.version, &writer);
    writer.options().set_binary_output(choices.binary);
    writer.options().set_compress_output(choices.compressed);
    writer.options().apply_transform = choices.turn == 90;
    writer.options().transform = {{5, 5}, 1e6, 1, choices.turn};
    (void)sink.open(writer, WT_File_Mode::Write);

    bool sound = true;
    const auto take = [&](WT_Stream_File& reader) {
        require(reader.paren_depth() == 0, "an object closes its own parentheses");
        WT_Object* object = reader.current_object();
        if (auto* drawable = dynamic_cast<WT_Drawable*>(object)) drawable->update_bounds(&reader);
        if (!writeBack(*object, writer, choices.synced)) sound = false;
    };
    const WT_Result result = walk(source, process, kMostObjects, choices.turn, take);
    (void)writer.close();
    return {result, std::move(sink.bytes), sound};
}

bool reachesTheTrailer(const Bytes& stream, Step step) {
    return walk({stream}, step, kMostObjectsWritten, 0, ignore) == WT_Result::End_Of_Stream_Opcode;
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
    const Choices choices(data[0], size);
    Bytes input(data + 1, data + size);
    if (choices.wrapped) input = wrapped(input, choices.version);

    const Copy whole = copy({input}, choices);
    const Copy piecemeal = copy({.bytes = input, .bytesPerRead = 1}, choices);
    // Of a corrupt compressed block, more is seen before its checksum if it comes slowly.
    if (whole.result != WT_Result::Corrupt_Data) {
        require(piecemeal.bytes == whole.bytes, "a byte at a time gives the same objects");
    }
    if (whole.sound) {
        require(reachesTheTrailer(whole.bytes, process), "what is written can be read");
        require(reachesTheTrailer(whole.bytes, skipUnlessNeeded), "what is written can be skipped");
    }

    (void)walk({.bytes = input, .bytesPerRead = 3}, skipUnlessNeeded, kMostObjects, choices.turn,
               ignore);
    if (as_text(input).starts_with("(DWF V00.55")) openBlocks(input);
    return 0;
}
