/*
 * Delivers the uncompressed bytes of one archive entry, in order. start must come first: it sets
 * up the inflater and consumes the encryption header. read then picks inflateInto or copyInto;
 * both use refill, which fetches and decrypts the next block, and hand their output to deliver,
 * which keeps the running count and CRC. failsCrc compares these with the totals in the entry's
 * header.
 */
#include "dwfcore/zip/ZipEntryReader.h"

#include <algorithm>

#include "platform/zlib_memory.h"

namespace DWFCore {

std::size_t readAt(DWFInputStream& stream, std::int64_t position, std::span<std::uint8_t> buffer) {
    if (buffer.empty()) return 0;

    // Seeks on every call, so the caller's position counts and not where the stream was left.
    stream.seek(Whence::Start, position);
    std::size_t total = 0;
    // A stream may return less than was asked for, so only a read of 0 ends the loop early; the
    // caller sees that as a short total.
    while (total < buffer.size()) {
        const std::size_t count = stream.read(&buffer[total], buffer.size() - total);
        if (count == 0) break;
        total += count;
    }
    return total;
}

ZipEntryReader::ZipEntryReader(DWFInputStream& stream, std::int64_t position,
                               const ZipCentralHeader& header, const ZipKeys& keys)
    : stream_(stream),
      position_(position),
      header_(header),
      keys_(keys),
      unfetched_(header.totals.compressedSize) {}

ZipEntryReader::~ZipEntryReader() {
    inflateEnd(&inflater_);  // Harmless on a stream that was never set up.
}

ZipResult ZipEntryReader::start() {
    platform::useOurMemory(inflater_);
    // The negative window size selects raw deflate data, without a zlib header or trailer. The
    // allocators must be set before this call, which uses them.
    if (header_.method == ZipMethod::Deflated && inflateInit2(&inflater_, -MAX_WBITS) != Z_OK) {
        return ZipResult::OutOfMemory;
    }
    if (!header_.isEncrypted()) return ZipResult::Ok;

    // Its check byte is not looked at: a wrong password shows only while reading.
    ZipEncryptionHeader encryptionHeader;
    // The compressed size includes these 12 bytes: an entry of 112 leaves 100 bytes of data.
    if (unfetched_ < encryptionHeader.size()) return ZipResult::BadZipFile;
    return fetch(encryptionHeader);
}

ZipResult ZipEntryReader::read(std::span<std::uint8_t> buffer, std::size_t& count) {
    const std::uint32_t before = delivered_;
    // Never hands out more than the stated size: with 90 of 100 bytes delivered, a buffer of 64 is
    // cut to 10.
    auto room = buffer.first(
        std::min<std::size_t>(buffer.size(), header_.totals.uncompressedSize - delivered_));
    const ZipResult result =
        header_.method == ZipMethod::Deflated ? inflateInto(room) : copyInto(room);
    // Set on failure too, and counts what earlier rounds of the loop delivered.
    count = delivered_ - before;
    return result;
}

bool ZipEntryReader::failsCrc() const {
    // The CRC covers the whole entry, so a partly read one never fails here.
    return delivered_ == header_.totals.uncompressedSize && crc_ != header_.totals.crc;
}

ZipResult ZipEntryReader::fetch(std::span<std::uint8_t> bytes) {
    // A short read returns before the keys, the position and the remaining size change.
    if (readAt(stream_, position_, bytes) != bytes.size()) return ZipResult::StreamFailure;
    if (header_.isEncrypted()) unzLocal_DecryptBuffer(bytes, keys_);
    position_ += std::ssize(bytes);
    unfetched_ -= static_cast<std::uint32_t>(bytes.size());
    return ZipResult::Ok;
}

ZipResult ZipEntryReader::refill() {
    // pending_ is a view into block_, so fetching before it is used up would overwrite unread
    // bytes.
    if (!pending_.empty()) return ZipResult::Ok;

    // Once all compressed bytes are fetched this is empty; fetch then succeeds and pending_ stays
    // empty.
    const auto next = std::span(block_).first(std::min<std::size_t>(block_.size(), unfetched_));
    const ZipResult result = fetch(next);
    if (result == ZipResult::Ok) pending_ = next;
    return result;
}

ZipResult ZipEntryReader::copyInto(std::span<std::uint8_t>& room) {
    while (!room.empty()) {
        if (const ZipResult result = refill(); result != ZipResult::Ok) return result;
        // The stored data ended before the room was full; the caller learns it from the count.
        if (pending_.empty()) break;

        const std::size_t count = std::min(room.size(), pending_.size());
        std::copy_n(pending_.data(), count, room.data());
        pending_ = pending_.subspan(count);
        deliver(room, count);
    }
    return ZipResult::Ok;
}

ZipResult ZipEntryReader::inflateInto(std::span<std::uint8_t>& room) {
    while (!room.empty()) {
        if (const ZipResult result = refill(); result != ZipResult::Ok) return result;

        inflater_.next_in = pending_.data();
        inflater_.avail_in = static_cast<uInt>(pending_.size());
        inflater_.next_out = room.data();
        inflater_.avail_out = static_cast<uInt>(room.size());
        const int status = inflate(&inflater_, Z_SYNC_FLUSH);
        // Keeps the input that inflate did not take: if avail_in is 120 of 500 bytes, the last 120
        // wait for the next round.
        pending_ = pending_.last(inflater_.avail_in);

        // Noise from a wrong key may inflate to some bytes before it fails, or run out of bytes
        // before it ends, which is all that a buffer error can mean here.
        if ((status == Z_DATA_ERROR || status == Z_BUF_ERROR) && header_.isEncrypted()) {
            return ZipResult::BadPassword;
        }
        if (status == Z_MEM_ERROR) return ZipResult::OutOfMemory;
        // Any other zlib error is passed on under its own number.
        if (status != Z_OK && status != Z_STREAM_END) return static_cast<ZipResult>(status);

        const std::size_t produced = room.size() - inflater_.avail_out;
        deliver(room, produced);
        if (status == Z_STREAM_END) {
            // Noise from a wrong key can pass for a short, complete stream.
            const bool early = !room.empty() && room.size() != produced;
            return early && header_.isEncrypted() ? ZipResult::BadPassword : ZipResult::Ok;
        }
    }
    return ZipResult::Ok;
}

void ZipEntryReader::deliver(std::span<std::uint8_t>& room, std::size_t count) {
    // Must come before room is moved on, as the new bytes are at its front. room is the caller's
    // own span, so shrinking it here is what ends the loops.
    crc_ = crc32_z(crc_, room.data(), count);
    delivered_ += static_cast<std::uint32_t>(count);
    room = room.subspan(count);
}

}  // namespace DWFCore
