#pragma once

#include <array>
#include <cstdint>
#include <span>

#include <zlib.h>

#include "dwfcore/InputStream.h"
#include "dwfcore/zip/ZipCipher.h"
#include "dwfcore/zip/ZipFormat.h"

namespace DWFCore {

/// Reads from `position` on until `buffer` is full or the stream ends; returns the bytes read.
std::size_t readAt(DWFInputStream& stream, std::int64_t position, std::span<std::uint8_t> buffer);

/// Decrypts and inflates the data of one entry, for `ZipReader`.
///
/// It seeks before every read, so others may use the archive's stream in between.
class ZipEntryReader {
public:
    /// The entry's data begins at `position` of `stream`, which must outlive this object.
    ZipEntryReader(DWFInputStream& stream, std::int64_t position, const ZipCentralHeader& header,
                   const ZipKeys& keys);
    ZipEntryReader(const ZipEntryReader&) = delete;
    ZipEntryReader& operator=(const ZipEntryReader&) = delete;
    ~ZipEntryReader();

    /// Must succeed before the first read.
    ZipResult start();

    /// `count` is less than the buffer's size only where the data ends.
    ZipResult read(std::span<std::uint8_t> buffer, std::size_t& count);

    std::uint32_t delivered() const { return delivered_; }

    /// True when every byte was delivered and they are not the bytes that were archived.
    bool failsCrc() const;

private:
    ZipResult fetch(std::span<std::uint8_t> bytes);
    ZipResult refill();
    ZipResult copyInto(std::span<std::uint8_t>& room);
    ZipResult inflateInto(std::span<std::uint8_t>& room);
    void deliver(std::span<std::uint8_t>& room, std::size_t count);

    DWFInputStream& stream_;
    std::int64_t position_;
    const ZipCentralHeader header_;
    ZipKeys keys_;
    std::uint32_t unfetched_;
    std::uint32_t delivered_ = 0;
    uLong crc_ = 0;
    z_stream inflater_{};
    std::span<std::uint8_t> pending_;  ///< The part of `block_` that is not used yet.
    std::array<std::uint8_t, kZipBlockSize> block_;
};

}  // namespace DWFCore
