#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <tuple>

namespace DWFCore {

/// How an operation of the zip reader or writer ended. The negative codes of zlib pass through.
enum class [[nodiscard]] ZipResult{
    Ok = 0,
    StreamFailure = -1,
    EndOfList = -100,  ///< No further entry, or none of that name.
    NoEntry = -102,
    BadZipFile = -103,
    OutOfMemory = -104,
    CrcMismatch = -105,
    BadPassword = -106,
};

enum class ZipMethod : std::uint16_t { Stored = 0, Deflated = 8 };

inline constexpr std::uint16_t kZipEncrypted = 1 << 0;
inline constexpr std::uint16_t kZipHasDataDescriptor = 1 << 3;

/// Compressed data is read and written in blocks of this many bytes.
inline constexpr std::size_t kZipBlockSize = 16'384;

/// What an entry's data must come to. On its own it is the data descriptor.
struct ZipTotals {
    static constexpr std::uint32_t kSignature = 0x08074B50;
    static constexpr std::size_t kSize = 12;

    auto fields() { return std::tie(crc, compressedSize, uncompressedSize); }
    bool operator==(const ZipTotals&) const = default;

    std::uint32_t crc = 0;
    std::uint32_t compressedSize = 0;
    std::uint32_t uncompressedSize = 0;
};

/// Stands in front of an entry's name, extra field and data.
struct ZipLocalHeader {
    static constexpr std::uint32_t kSignature = 0x04034B50;
    static constexpr std::size_t kSize = 30;
    static constexpr std::size_t kTotalsOffset = 14;

    auto fields() {
        return std::tuple_cat(std::tie(signature, versionNeeded, flag, method, dosDateTime),
                              totals.fields(), std::tie(nameLength, extraLength));
    }

    std::uint32_t signature = kSignature;
    std::uint16_t versionNeeded = 0;
    std::uint16_t flag = 0;
    ZipMethod method = ZipMethod::Stored;
    std::uint32_t dosDateTime = 0;
    ZipTotals totals{};
    std::uint16_t nameLength = 0;
    std::uint16_t extraLength = 0;
};

struct ZipDate {
    bool operator==(const ZipDate&) const = default;

    int second, minute, hour, day;
    int month;  ///< 0 is January.
    int year;
};

/// An entry of the central directory, in front of its name, extra field and comment.
struct ZipCentralHeader {
    static constexpr std::uint32_t kSignature = 0x02014B50;
    static constexpr std::size_t kSize = 46;

    auto fields() {
        return std::tuple_cat(
            std::tie(signature, versionMadeBy, versionNeeded, flag, method, dosDateTime),
            totals.fields(),
            std::tie(nameLength, extraLength, commentLength, startingDisk, internalAttributes,
                     externalAttributes, localHeaderOffset));
    }

    bool isEncrypted() const { return (flag & kZipEncrypted) != 0; }

    ZipDate date() const {
        const auto bits = [this](int first, int count) {
            return static_cast<int>((dosDateTime >> first) & ((1U << count) - 1));
        };
        return {bits(0, 5) * 2, bits(5, 6),      bits(11, 5),
                bits(16, 5),    bits(21, 4) - 1, bits(25, 7) + 1980};
    }

    std::uint32_t signature = kSignature;
    std::uint16_t versionMadeBy = 0;
    std::uint16_t versionNeeded = 0;
    std::uint16_t flag = 0;
    ZipMethod method = ZipMethod::Stored;
    std::uint32_t dosDateTime = 0;
    ZipTotals totals{};
    std::uint16_t nameLength = 0;
    std::uint16_t extraLength = 0;
    std::uint16_t commentLength = 0;
    std::uint16_t startingDisk = 0;
    std::uint16_t internalAttributes = 0;
    std::uint32_t externalAttributes = 0;
    std::uint32_t localHeaderOffset = 0;
};

/// The end of central directory record, in front of the archive's comment.
struct ZipEndRecord {
    static constexpr std::uint32_t kSignature = 0x06054B50;
    static constexpr std::size_t kSize = 22;

    auto fields() {
        return std::tie(signature, disk, directoryDisk, entriesOnDisk, entries, directorySize,
                        directoryOffset, commentLength);
    }

    std::uint32_t signature = kSignature;
    std::uint16_t disk = 0;
    std::uint16_t directoryDisk = 0;
    std::uint16_t entriesOnDisk = 0;
    std::uint16_t entries = 0;
    std::uint32_t directorySize = 0;
    std::uint32_t directoryOffset = 0;
    std::uint16_t commentLength = 0;
};

/// A record as it is stored: its fields in order, each with the least significant byte first.
template <class Record>
using ZipBytes = std::array<std::uint8_t, Record::kSize>;

template <class Record>
Record decodeZipRecord(const ZipBytes<Record>& bytes) {
    auto next = bytes.begin();
    const auto decode = [&]<class Field>(Field& field) {
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < sizeof field; ++i) value |= std::uint32_t{*next++} << (8 * i);
        field = static_cast<Field>(value);
    };
    Record record;
    std::apply([&](auto&... fields) { (decode(fields), ...); }, record.fields());
    return record;
}

template <class Record>
ZipBytes<Record> encodeZipRecord(Record record) {
    ZipBytes<Record> bytes{};
    auto next = bytes.begin();
    const auto encode = [&](auto field) {
        for (std::size_t i = 0; i < sizeof field; ++i) {
            *next++ = static_cast<std::uint8_t>(static_cast<std::uint32_t>(field) >> (8 * i));
        }
    };
    std::apply([&](auto... fields) { (encode(fields), ...); }, record.fields());
    return bytes;
}

/// The four bytes that begin a record of this kind.
template <class Record>
constexpr std::array<std::uint8_t, 4> zipSignature() {
    constexpr std::uint32_t kValue = Record::kSignature;
    return {kValue & 0xFF, (kValue >> 8) & 0xFF, (kValue >> 16) & 0xFF, kValue >> 24};
}

}  // namespace DWFCore
