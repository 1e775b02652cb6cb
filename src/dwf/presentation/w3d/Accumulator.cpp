/*
 * Moves bytes out to or in from the caller's buffers, plain or through a zlib stream, and parks in
 * `spill_` what a buffer cannot take or supply. When writing, `put` passes bytes through `send`
 * into `room_`, and `provideRoom` drains the spill first; when reading, `get` inflates into the
 * spill and delivers that before any plain input. Whether `zlib_` is set decides between plain and
 * compressed. After a pending result the caller provides another buffer before it goes on.
 */
#include "dwf/presentation/w3d/Accumulator.h"

#include <algorithm>
#include <array>
#include <limits>
#include <utility>

#define ZLIB_CONST
#include <zlib.h>

#include "platform/zlib_memory.h"
namespace {

constexpr std::size_t kInflateChunk = 1024;
constexpr const char* kCompressionFailure = "compression failure";
constexpr const char* kDecompressionFailure = "decompression failed";

/// Moves as many bytes as fit, and advances both sides past them.
void copyWhatFits(std::span<const std::uint8_t>& from, std::span<std::uint8_t>& to) {
    const std::size_t count = std::min(from.size(), to.size());
    std::copy_n(from.begin(), count, to.begin());
    from = from.subspan(count);
    to = to.subspan(count);
}

uInt zlibSize(std::size_t size) {
    // zlib counts in `uInt`, which may be narrower than `size_t`. A larger span is offered in
    // part, and the callers' loops offer the rest.
    return static_cast<uInt>(std::min<std::size_t>(size, std::numeric_limits<uInt>::max()));
}

}  // namespace

/// A zlib stream of either direction.
class W3DAccumulator::Zlib {
public:
    /// Each is null when zlib cannot start.
    static std::unique_ptr<Zlib> Deflater() {
        auto zlib = std::make_unique<Zlib>(deflateEnd);
        // This must come before the init call, which already allocates through the stream's memory
        // functions.
        platform::useOurMemory(zlib->stream_);
        return deflateInit(&zlib->stream_, Z_DEFAULT_COMPRESSION) == Z_OK ? std::move(zlib)
                                                                          : nullptr;
    }
    static std::unique_ptr<Zlib> Inflater() {
        auto zlib = std::make_unique<Zlib>(inflateEnd);
        platform::useOurMemory(zlib->stream_);
        return inflateInit(&zlib->stream_) == Z_OK ? std::move(zlib) : nullptr;
    }

    explicit Zlib(int (*ender)(z_streamp)) : end_(ender) {}
    // zlib's internal state points back to its `z_stream`, so the object has to stay at the
    // address where it was started.
    Zlib(const Zlib&) = delete;
    Zlib& operator=(const Zlib&) = delete;
    ~Zlib() { end(); }

    /// Returns zlib's result, and advances both sides past what it took and made.
    int run(int (*operation)(z_streamp, int), int flush, std::span<const std::uint8_t>& from,
            std::span<std::uint8_t>& to) {
        stream_.next_in = from.data();
        stream_.avail_in = zlibSize(from.size());
        stream_.next_out = to.data();
        stream_.avail_out = zlibSize(to.size());
        const int result = operation(&stream_, flush);
        // What was offered less what is left is what zlib took: 100 offered and 30 left advance
        // the span by 70.
        from = from.subspan(zlibSize(from.size()) - stream_.avail_in);
        to = to.subspan(zlibSize(to.size()) - stream_.avail_out);
        return result;
    }

    // Clearing `end_` makes sure that the stream is ended once; after an explicit call the
    // destructor does nothing.
    bool end() { return end_ && std::exchange(end_, nullptr)(&stream_) == Z_OK; }

private:
    z_stream stream_{};
    int (*end_)(z_streamp);
};

W3DAccumulator::W3DAccumulator() = default;
W3DAccumulator::~W3DAccumulator() = default;

W3DStatus W3DAccumulator::provideRoom(std::span<std::uint8_t> buffer) {
    room_ = buffer;
    std::span<const std::uint8_t> rest = pending();
    const W3DStatus status = send(rest);
    // `send` has shortened `rest`, so the difference is what went out. With 10 bytes spilled and
    // plain room for 4, it drops 4 and 6 stay pending.
    dropSpilled(spilled() - rest.size());
    return status == W3DStatus::Done && !rest.empty() ? W3DStatus::Pending : status;
}

W3DStatus W3DAccumulator::put(const void* data, std::size_t count) {
    if (count == 0) return W3DStatus::Done;
    if (room_.empty()) return W3DStatus::Pending;

    std::span rest(static_cast<const std::uint8_t*>(data), count);
    if (const W3DStatus status = send(rest); status != W3DStatus::Done) return status;
    spill(rest);
    // Plain bytes count when they are accepted, even if spilled. Compressed output has been
    // counted in `send`.
    if (!zlib_) total_ += count;
    return W3DStatus::Done;
}

W3DStatus W3DAccumulator::send(std::span<const std::uint8_t>& bytes) {
    // The plain copy uses up either the bytes or the room, so the loop below runs only with a
    // `zlib_`.
    if (!zlib_) copyWhatFits(bytes, room_);
    while (!bytes.empty() && !room_.empty()) {
        const std::size_t before = room();
        const int result = zlib_->run(deflate, Z_NO_FLUSH, bytes, room_);
        total_ += before - room();
        if (result != Z_OK) return error(kCompressionFailure);
    }
    return W3DStatus::Done;
}

W3DStatus W3DAccumulator::startCompression() {
    if (zlib_) return W3DStatus::Done;
    // The spill is still plain output; with a stream in place, `provideRoom` would compress it.
    if (spilled() != 0) return W3DStatus::Pending;
    zlib_ = Zlib::Deflater();
    return zlib_ ? W3DStatus::Done : error(kCompressionFailure);
}

W3DStatus W3DAccumulator::endCompression() {
    if (!zlib_) return W3DStatus::Done;
    if (room_.empty()) return W3DStatus::Pending;  // There is no spill while there is room.

    std::span<const std::uint8_t> nothing;
    const std::size_t before = room();
    const int result = zlib_->run(deflate, Z_FINISH, nothing, room_);
    total_ += before - room();
    // Under `Z_FINISH`, `Z_OK` means that the buffer was full before the stream ended, so the call
    // must be repeated with new room.
    if (result == Z_OK) return W3DStatus::Pending;
    if (result != Z_STREAM_END) return error(kCompressionFailure);
    zlib_.reset();
    return W3DStatus::Done;
}

W3DStatus W3DAccumulator::startDecompression() {
    if (!zlib_) zlib_ = Zlib::Inflater();
    return zlib_ ? W3DStatus::Done : error(kDecompressionFailure);
}

W3DStatus W3DAccumulator::get(void* buffer, std::size_t count) {
    const W3DStatus status = inflateUntilSpilled(count);
    if (status == W3DStatus::Error) return status;
    if (status == W3DStatus::Pending || count > spilled() + unread()) {
        // The input is saved, as the caller is about to replace its buffer. With 3 bytes spilled
        // and 2 unread, a request for 8 leaves 5 spilled; 10 new bytes then supply the other 3,
        // and 7 stay unread.
        spill(input_);
        input_ = {};
        needed_ = count;
        return W3DStatus::Pending;
    }

    std::span wanted(static_cast<std::uint8_t*>(buffer), count);
    std::span<const std::uint8_t> held = pending();
    copyWhatFits(held, wanted);
    dropSpilled(spilled() - held.size());
    // While a stream is active the spill has already met the whole request, so this copies nothing
    // and compressed input is never delivered.
    copyWhatFits(input_, wanted);
    return W3DStatus::Done;
}

/// Also done when the compressed data ends first: the input is plain from there on.
W3DStatus W3DAccumulator::inflateUntilSpilled(std::size_t count) {
    // zlib is asked even without input, since it may hold output that it had no room for.
    while (zlib_ && spilled() < count) {
        std::array<std::uint8_t, kInflateChunk> chunk;
        // Inflates no more than the request still lacks.
        std::span<std::uint8_t> space(chunk.data(), std::min(chunk.size(), count - spilled()));
        const int result = zlib_->run(inflate, Z_NO_FLUSH, input_, space);
        // `Z_BUF_ERROR` only says that no progress was possible, which more input can cure.
        if (result < 0 && result != Z_BUF_ERROR) return error(kDecompressionFailure);
        // `run` has advanced `space`, so its start marks the end of what was made.
        spill({chunk.data(), space.data()});

        if (result == Z_STREAM_END) {
            // With `zlib_` empty the loop ends, and what is left of the input is read as plain.
            const bool ended = std::exchange(zlib_, nullptr)->end();
            if (!ended) return error("decompression termination failed");
        } else if (result == Z_NEED_DICT) {
            return error("decompression in unknown state");
        } else if (!space.empty() && input_.empty()) {
            // All the input is used and the space is not full, so zlib holds no more output and
            // needs new input.
            return W3DStatus::Pending;
        }
    }
    return W3DStatus::Done;
}

void W3DAccumulator::spill(std::span<const std::uint8_t> bytes) {
    spill_.insert(spill_.end(), bytes.begin(), bytes.end());
}

void W3DAccumulator::dropSpilled(std::size_t count) {
    // Advancing the start avoids moving the remaining bytes; the storage is reset once all are
    // used.
    spillStart_ += count;
    if (spilled() != 0) return;
    spill_.clear();
    spillStart_ = 0;
}

W3DStatus W3DAccumulator::error(const char* message) {
    lastError_ = message;
    return W3DStatus::Error;
}
