/*
 * Writes a ZIP archive front to back, one open entry at a time. Data passes from write through
 * compress, which gathers it in the entry's block, to putData, which encrypts it where asked and
 * counts it, and on to put and the file. finishEntry then goes back to fill in the local header's
 * totals and adds a record to directory_, which stays in memory until finishArchive writes it.
 * These private steps report failure by throwing, so they run inside attempt, which keeps the
 * failure in state_.
 */
#include "dwfcore/zip/ZipWriter.h"

#include <algorithm>
#include <new>
#include <string>
#include <utility>

#define ZLIB_CONST
#include <zlib.h>

#include "dwfcore/Exception.h"
#include "platform/zlib_memory.h"

namespace DWFCore {
namespace {

constexpr std::uint16_t kFormatVersion = 20;
// The high half is the date, with month and day counted from 1: 0 << 9 | 1 << 5 | 1 is 0x21.
constexpr std::uint32_t kEarliestDate = 0x0021'0000;  // Midnight on 1 January 1980.
constexpr int kMemoryLevel = 8;

/// A number that the format has no room for fails the archive.
template <class Field>
Field fit(auto value) {
    // A name of 70000 bytes throws here, where a bare cast to 16 bits would record a length of
    // 4464.
    if (!std::in_range<Field>(value)) throw ZipResult::StreamFailure;
    return static_cast<Field>(value);
}

std::span<const std::uint8_t> bytesOf(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace

// State of the entry being written. It stays at one heap address until finished, because zlib's
// internal state points back to its z_stream.
struct ZipWriter::Entry {
    // A stored entry never initialises the stream; deflateEnd then finds no state and only returns
    // an error code.
    ~Entry() { deflateEnd(&deflater); }

    ZipCentralHeader header;
    std::string name;
    ZipKeys keys{};
    z_stream deflater{};
    std::size_t buffered = 0;
    std::array<std::uint8_t, kZipBlockSize> block;
};

ZipWriter::ZipWriter(const DWFFile& file) : file_(file, u"wb") {
    file_.open();
}

ZipWriter::~ZipWriter() = default;

/// Runs the private operations, which throw, and keeps their first failure as a result.
template <class Work>
ZipResult ZipWriter::attempt(Work work) {
    try {
        if (state_ == ZipResult::Ok) work();
    } catch (const ZipResult failure) {
        state_ = failure;
    } catch (const std::bad_alloc&) {
        state_ = ZipResult::OutOfMemory;
    } catch (const DWFException&) {
        state_ = ZipResult::StreamFailure;
    }
    return state_;
}

ZipResult ZipWriter::startEntry(const ZipNewEntry& entry) {
    return attempt([&] {
        if (entry_) finishEntry();

        const auto flag =
            static_cast<std::uint16_t>((entry.encryption ? kZipEncrypted : 0) |
                                       (entry.hasDataDescriptor ? kZipHasDataDescriptor : 0));
        const auto nameLength = fit<std::uint16_t>(entry.name.size());
        entry_ = std::make_unique<Entry>();
        entry_->name = entry.name;
        entry_->header = {.versionMadeBy = kFormatVersion,
                          .versionNeeded = kFormatVersion,
                          .flag = flag,
                          .method = entry.method,
                          .dosDateTime = kEarliestDate,
                          .nameLength = nameLength,
                          .localHeaderOffset = position()};
        // The allocator has to be in place before deflateInit2, which already allocates. Negative
        // window bits give raw deflate data, without the zlib header and checksum that ZIP does
        // not use.
        platform::useOurMemory(entry_->deflater);
        if (entry.method == ZipMethod::Deflated &&
            deflateInit2(&entry_->deflater, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS,
                         kMemoryLevel, Z_DEFAULT_STRATEGY) != Z_OK) {
            throw ZipResult::OutOfMemory;
        }

        // The sizes and checksum are not known yet; finishEntry writes them over this header's
        // totals.
        put(encodeZipRecord(ZipLocalHeader{.versionNeeded = kFormatVersion,
                                           .flag = flag,
                                           .method = entry.method,
                                           .dosDateTime = kEarliestDate,
                                           .nameLength = nameLength}));
        put(bytesOf(entry.name));
        // Copied because putData encrypts in place and the caller's entry is const. Going through
        // putData also counts the encryption header in the compressed size.
        if (auto encryption = entry.encryption) {
            entry_->keys = encryption->keys;
            putData(encryption->header);
        }
    });
}

ZipResult ZipWriter::write(std::span<const std::uint8_t> bytes) {
    // Returned outside attempt, so a call made without an open entry does not stick in state_.
    if (lacksEntry()) return ZipResult::NoEntry;
    return attempt([&] {
        // An empty span may hold a null pointer, for which zlib's crc32_z returns its initial
        // value and so would lose the running checksum.
        if (bytes.empty()) return;
        ZipTotals& totals = entry_->header.totals;
        totals.uncompressedSize = fit<std::uint32_t>(totals.uncompressedSize + bytes.size());
        totals.crc = static_cast<std::uint32_t>(crc32_z(totals.crc, bytes.data(), bytes.size()));
        compress(bytes, Z_NO_FLUSH);
    });
}

void ZipWriter::put(std::span<const std::uint8_t> bytes) {
    if (file_.write(bytes.data(), bytes.size()) != bytes.size()) throw ZipResult::StreamFailure;
}

void ZipWriter::putData(std::span<std::uint8_t> plain) {
    ZipCentralHeader& header = entry_->header;
    // Overwrites the plain bytes, so a caller must be done with them; compress passes its own
    // block, never the span given to write.
    if (header.isEncrypted()) unzLocal_EncryptBuffer(plain, entry_->keys);
    put(plain);
    header.totals.compressedSize = fit<std::uint32_t>(header.totals.compressedSize + plain.size());
}

/// Takes the bytes into the entry's block, which is written each time it is full.
void ZipWriter::compress(std::span<const std::uint8_t> bytes, int flush) {
    Entry& entry = *entry_;
    bool finishing = flush == Z_FINISH && entry.header.method == ZipMethod::Deflated;
    while (!bytes.empty() || finishing) {
        // Never empty, since a full block is written and reset at the end of each round; deflate
        // can therefore always make progress.
        const auto room = std::span(entry.block).subspan(entry.buffered);
        if (entry.header.method == ZipMethod::Deflated) {
            entry.deflater.next_in = bytes.data();
            // Loses nothing, as write has already checked that the entry's whole size fits 32
            // bits.
            entry.deflater.avail_in = static_cast<uInt>(bytes.size());
            entry.deflater.next_out = room.data();
            entry.deflater.avail_out = static_cast<uInt>(room.size());
            const int status = deflate(&entry.deflater, flush);
            if (status != Z_OK && status != Z_STREAM_END) throw static_cast<ZipResult>(status);
            if (status == Z_STREAM_END) finishing = false;
            bytes = bytes.last(entry.deflater.avail_in);
            entry.buffered += room.size() - entry.deflater.avail_out;
        } else {
            const std::size_t count = std::min(room.size(), bytes.size());
            std::copy_n(bytes.data(), count, room.data());
            bytes = bytes.subspan(count);
            entry.buffered += count;
        }
        if (entry.buffered == entry.block.size()) {
            putData(entry.block);
            entry.buffered = 0;
        }
    }
}

void ZipWriter::finishEntry() {
    // Even a deflated entry without data needs this call, which emits the end of its stream. For a
    // stored entry it does nothing.
    compress({}, Z_FINISH);
    putData(std::span(entry_->block).first(entry_->buffered));

    const ZipCentralHeader& header = entry_->header;
    const auto totals = encodeZipRecord(header.totals);
    if (header.flag & kZipHasDataDescriptor) {
        if (header.isEncrypted()) put(zipSignature<ZipTotals>());
        put(totals);
    }

    // Encoded only now, after the last putData has settled the compressed size.
    const auto record = encodeZipRecord(header);
    directory_.insert(directory_.end(), record.begin(), record.end());
    directory_.insert(directory_.end(), entry_->name.begin(), entry_->name.end());

    const std::int64_t totalsPosition =
        std::int64_t{header.localHeaderOffset} + std::int64_t{ZipLocalHeader::kTotalsOffset};
    // The value kept is the position before the move, the end of the data so far, to which the
    // file must return before anything is appended.
    const std::int64_t end = file_.seek(Whence::Start, totalsPosition);
    put(totals);
    file_.seek(Whence::Start, end);
    ++entries_;
    entry_.reset();
}

void ZipWriter::finishArchive(std::string_view comment) {
    if (entry_) finishEntry();

    // The offset is taken before the directory is put, while the file still stands where the
    // directory will begin.
    const ZipEndRecord end{.entriesOnDisk = fit<std::uint16_t>(entries_),
                           .entries = fit<std::uint16_t>(entries_),
                           .directorySize = fit<std::uint32_t>(directory_.size()),
                           .directoryOffset = position(),
                           .commentLength = fit<std::uint16_t>(comment.size())};
    put(directory_);
    put(encodeZipRecord(end));
    put(bytesOf(comment));
    file_.close();
}

std::uint32_t ZipWriter::position() {
    return fit<std::uint32_t>(file_.seek(Whence::Current, 0));
}

std::unique_ptr<ZipWriter> zipLocal_OpenForWrite(const DWFFile& file,
                                                 std::span<const std::uint8_t> prefix) {
    try {
        auto writer = std::make_unique<ZipWriter>(file);
        // Offsets count from the start of the file, prefix included: after a prefix of 12 bytes
        // the first local header is at 12.
        if (writer->attempt([&] { writer->put(prefix); }) != ZipResult::Ok) return nullptr;
        return writer;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

ZipResult zipLocal_WriteEntry(ZipWriter& writer) {
    if (writer.lacksEntry()) return ZipResult::NoEntry;
    return writer.attempt([&] { writer.finishEntry(); });
}

ZipResult zipLocal_Close(std::unique_ptr<ZipWriter> writer, std::string_view comment) noexcept {
    const bool whole =
        writer && writer->attempt([&] { writer->finishArchive(comment); }) == ZipResult::Ok;
    return whole ? ZipResult::Ok : ZipResult::StreamFailure;
}

}  // namespace DWFCore
