/*
 * Finds and checks the end record of an archive, walks the central directory that it points to,
 * and opens single entries for reading. `unzLocal_OpenStream` does the checks; the constructor
 * then fills an empty index and makes the first entry current. Later moves go through `goTo`,
 * which keeps `place_` and `header_` in step. Positions in the archive's records count from its
 * own start, so `bytesBefore_` is added before each read of them. An open entry has its own copy
 * of the header, so moving to another entry does not disturb its reading.
 */
#include "dwfcore/zip/ZipReader.h"

#include <algorithm>
#include <new>

#include "dwfcore/FileStreams.h"
#include "dwfcore/Memory.h"
#include "dwfcore/StreamFileDescriptor.h"
#include "dwfcore/zip/ZipEntryReader.h"
#include "platform/ascii.h"
#include "platform/unicode.h"

namespace DWFCore {
namespace {

// Tells only whether enough bytes were there; the caller must compare the signature.
template <class Record>
std::optional<Record> readRecord(DWFInputStream& stream, std::int64_t position) {
    ZipBytes<Record> bytes;
    if (readAt(stream, position, bytes) != bytes.size()) return std::nullopt;
    return decodeZipRecord<Record>(bytes);
}

/// The position of the end signature nearest to the end of the stream, or 0.
std::int64_t findEndRecord(DWFInputStream& stream) {
    constexpr std::size_t kReach = 65'535;
    constexpr std::size_t kStep = 1024;
    constexpr auto kSignature = zipSignature<ZipEndRecord>();

    stream.seek(Whence::Start, 0);
    const std::size_t size = stream.available();
    const std::size_t reach = std::min(size, kReach);
    // The four extra bytes let each block after the first overlap the one searched before, so a
    // signature across the border is found. In a stream of 3000 bytes the first block covers 1976
    // to 2999 and the second 952 to 1979, which holds a signature that begins at 1975.
    std::array<std::uint8_t, kStep + kSignature.size()> buffer;
    for (std::size_t searched = 0; searched < reach;) {
        // The limit shortens the last step, so that `start` cannot fall below zero in a small
        // stream.
        searched = std::min(searched + kStep, reach);
        const auto start = static_cast<std::int64_t>(size - searched);
        const auto window = std::span(buffer).first(std::min(buffer.size(), searched));
        if (readAt(stream, start, window) != window.size()) break;

        // The blocks go backwards from the end, so the last match within the first block that has
        // one is the nearest to the end.
        const auto hit =
            std::find_end(window.begin(), window.end(), kSignature.begin(), kSignature.end());
        if (hit != window.end()) return start + (hit - window.begin());
    }
    return 0;
}

/// The bytes of an entry from its local header to the end of its data.
struct ZipSpan {
    std::int64_t start = 0;
    std::int64_t end = 0;
};

/// Without a readable local header, the span ends where the central directory alone places it.
/// With one, its extra field counts too: another header could hide in it.
ZipSpan spanOf(const ZipCentralHeader& header, const std::optional<ZipLocalHeader>& local) {
    const bool sound = local && local->signature == ZipLocalHeader::kSignature;
    // As a 64-bit value it keeps the sum below from wrapping. An offset of 100, a name of 5 bytes,
    // a local extra field of 4 and 50 bytes of data give a span from 100 to 189.
    const std::int64_t start = header.localHeaderOffset;
    return {start, start + std::int64_t{ZipLocalHeader::kSize} + header.nameLength +
                       (sound ? local->extraLength : 0) + header.totals.compressedSize};
}

/// Two members may not share bytes: an archive that has them would make reading cost as much as
/// many members while it holds one.
bool overlap(std::vector<ZipSpan> spans) {
    // Once sorted by start, comparing neighbours is enough: if any two spans overlap, some
    // neighbours do. A span that starts exactly where the one before it ends is allowed.
    std::ranges::sort(spans, {}, &ZipSpan::start);
    const auto touching = [](const ZipSpan& first, const ZipSpan& next) {
        return next.start < first.end;
    };
    return std::ranges::adjacent_find(spans, touching) != spans.end();
}

/// Not quite UTF-8: stored archives were encrypted with each half of a pair encoded by itself.
std::string keyText(const DWFString& text) {
    if (text.isFixedASCII()) return text.toUTF8();

    std::string bytes;
    for (const char16_t unit : std::u16string_view(text.c_str())) platform::appendUtf8(bytes, unit);
    return bytes;
}

}  // namespace

std::unique_ptr<ZipReader> unzLocal_OpenStream(MaybeOwned<DWFInputStream> stream,
                                               DWFZipFileIndex& index) {
    // The fields up to the entry count, which tell an archive of several disks.
    constexpr std::size_t kDiskFieldsSize = 12;

    // Without an end record the first bytes are judged as one: that is how callers learn that the
    // input is of another type.
    const std::int64_t position = findEndRecord(*stream);
    // Zeroed because a record cut short fills only the front of it, and all of it is decoded.
    ZipBytes<ZipEndRecord> bytes{};
    const std::size_t size = readAt(*stream, position, bytes);
    if (size < kDiskFieldsSize) return nullptr;

    const auto end = decodeZipRecord<ZipEndRecord>(bytes);
    const bool oneDisk =
        end.entries == end.entriesOnDisk && end.disk == 0 && end.directoryDisk == 0;
    // Position 0 stands for no end record. Bytes whose disk fields happen to look like a single
    // disk give null here; other bytes fall through to the exception.
    if (oneDisk && (position == 0 || size < bytes.size())) return nullptr;
    // The directory must end no later than the end record begins, which keeps `bytesBefore_` from
    // being negative. With the directory at 1000, 200 bytes long, and the record at 1212, 12 bytes
    // stand in front of the archive.
    if (!oneDisk || position < std::int64_t{end.directoryOffset} + end.directorySize) {
        throw DWFInvalidTypeException(u"Bad zip file");
    }
    return allocate<ZipReader>(u"Failed to allocate object", std::move(stream), end, position,
                               index);
}

std::unique_ptr<ZipReader> unzLocal_OpenFile(const DWFFile& file, DWFZipFileIndex& index) {
    auto descriptor =
        allocate<DWFStreamFileDescriptor>(u"Failed to allocate file descriptor", file, u"rb");
    descriptor->open();
    auto stream = allocate<DWFFileInputStream>(u"Failed to allocate file stream");
    stream->attach(std::move(descriptor));
    return unzLocal_OpenStream(std::move(stream), index);
}

ZipReader::ZipReader(MaybeOwned<DWFInputStream> stream, const ZipEndRecord& end,
                     std::int64_t endPosition, DWFZipFileIndex& index)
    : stream_(std::move(stream)),
      end_(end),
      bytesBefore_(endPosition - end.directoryOffset - end.directorySize),
      index_(index) {
    // The overlap check is part of filling, so an index that already has names skips it.
    if (index_.empty()) fillIndex();
    // Filling leaves the walk at its last entry or at none. The result is dropped because an
    // archive without a readable first entry still opens, with no current entry.
    static_cast<void>(goToFirstEntry());
}

ZipReader::~ZipReader() = default;

ZipResult ZipReader::goToFirstEntry() {
    if (end_.entries == 0) return ZipResult::EndOfList;
    return goTo({0, end_.directoryOffset});
}

ZipResult ZipReader::goToNextEntry() {
    // The next position is derived from the lengths in the current header, so a walk cannot go on
    // past a damaged one. At the last entry, that entry stays current.
    if (!header_ || place_.number + 1 >= end_.entries) return ZipResult::EndOfList;

    const std::int64_t size = std::int64_t{ZipCentralHeader::kSize} + header_->nameLength +
                              header_->extraLength + header_->commentLength;
    return goTo({place_.number + 1, place_.position + size});
}

ZipResult ZipReader::locateEntry(const DWFString& name, Case comparison) {
    const std::string wanted = DWFZipFileIndex::lookupName(name);

    // If the header cannot be read at the indexed place, the failure is returned and no entry is
    // current.
    if (const auto place = index_.find(wanted)) return goTo(*place);

    // The index holds every name that a walk could match exactly.
    return comparison == Case::Sensitive ? ZipResult::EndOfList : walkTo(wanted);
}

std::optional<bool> ZipReader::isFirstEntryEncrypted() {
    if (goToFirstEntry() != ZipResult::Ok) return std::nullopt;
    return header_->isEncrypted();
}

ZipResult ZipReader::readCurrentText(Text which, std::string& text) {
    if (!header_) return ZipResult::NoEntry;

    // Must stand in the order of `Text`, whose values serve as indexes here. With a name of 8
    // bytes and an extra field of 4, the comment begins 46 + 8 + 4 = 58 bytes into the header.
    const std::array lengths{header_->nameLength, header_->extraLength, header_->commentLength};
    const auto part = static_cast<std::size_t>(which);
    std::int64_t position = bytesBefore_ + place_.position + std::int64_t{ZipCentralHeader::kSize};
    for (std::size_t i = 0; i < part; ++i) position += lengths[i];

    text.resize(lengths[part]);
    const std::span bytes(reinterpret_cast<std::uint8_t*>(text.data()), text.size());
    if (readAt(*stream_, position, bytes) == bytes.size()) return ZipResult::Ok;
    text.clear();
    return ZipResult::StreamFailure;
}

ZipResult ZipReader::openCurrentEntry(const DWFString& password, const DWFString& name) {
    if (!header_) return ZipResult::NoEntry;
    // From here on a failure leaves no entry open, not even the former one.
    entry_.reset();

    const auto local = readLocalHeader();
    if (!local) return ZipResult::BadZipFile;
    // The data follows the local header, whose extra field may differ in length from the one in
    // the central directory, so the local lengths count.
    const std::int64_t data = bytesBefore_ + header_->localHeaderOffset +
                              std::int64_t{ZipLocalHeader::kSize} + local->nameLength +
                              local->extraLength;
    try {
        const ZipKeys keys = !password.empty() && !name.empty() && isTagged(*local, data)
                                 ? unzLocal_BuildPassword(keyText(name), keyText(password))
                                 : unzLocal_InitKeys(keyText(password));
        auto entry = std::make_unique<ZipEntryReader>(*stream_, data, *header_, keys);
        const ZipResult result = entry->start();
        // Kept only after a successful start, which `ZipEntryReader` requires before its first
        // read.
        if (result == ZipResult::Ok) entry_ = std::move(entry);
        return result;
    } catch (const std::bad_alloc&) {
        return ZipResult::OutOfMemory;
    }
}

ZipResult ZipReader::readCurrentEntry(std::span<std::uint8_t> buffer, std::size_t& count) {
    count = 0;
    return entry_ ? entry_->read(buffer, count) : ZipResult::NoEntry;
}

std::optional<std::uint32_t> ZipReader::entryPosition() const {
    if (!entry_) return std::nullopt;
    return entry_->delivered();
}

ZipResult ZipReader::checkCurrentEntry() const {
    if (!entry_) return ZipResult::NoEntry;
    // An entry that was read only in part gives `Ok`, since its checksum cannot be judged yet.
    return entry_->failsCrc() ? ZipResult::CrcMismatch : ZipResult::Ok;
}

ZipResult ZipReader::closeCurrentEntry() {
    // The check needs the open entry, so it comes before the reset.
    const ZipResult result = checkCurrentEntry();
    entry_.reset();
    return result;
}

ZipResult ZipReader::goTo(ZipEntryPlace place) {
    // Cleared before reading, so that a failure or an exception cannot leave the former header
    // beside the new place.
    header_.reset();
    place_ = place;
    const auto header = readRecord<ZipCentralHeader>(*stream_, bytesBefore_ + place.position);
    if (!header) return ZipResult::StreamFailure;
    if (header->signature != ZipCentralHeader::kSignature) return ZipResult::BadZipFile;
    header_ = header;
    return ZipResult::Ok;
}

std::optional<std::string> ZipReader::currentName() {
    std::string name;
    if (readCurrentText(Text::Name, name) != ZipResult::Ok) return std::nullopt;
    return DWFZipFileIndex::normalize(name);
}

void ZipReader::fillIndex() {
    std::vector<DWFZipFileIndex::Entry> entries;
    std::vector<ZipSpan> spans;
    for (auto result = goToFirstEntry(); result == ZipResult::Ok; result = goToNextEntry()) {
        // An entry whose name cannot be read is left out of the index, but its bytes still count
        // in the overlap check.
        if (auto name = currentName()) entries.push_back({std::move(*name), place_});
        spans.push_back(spanOf(*header_, rawLocalHeader()));
    }
    // Throwing before `assign` leaves the caller's index empty, so another attempt to open the
    // archive checks it again.
    if (overlap(std::move(spans))) throw DWFInvalidTypeException(u"Bad zip file");
    index_.assign(std::move(entries));
}

ZipResult ZipReader::walkTo(std::string_view name) {
    // The walk changes the current entry, so both halves are saved and put back when nothing
    // matches.
    const auto formerPlace = place_;
    const auto formerHeader = header_;
    for (auto result = goToFirstEntry(); result == ZipResult::Ok; result = goToNextEntry()) {
        const auto candidate = currentName();
        if (candidate && platform::equalIgnoringAsciiCase<std::string_view>(*candidate, name))
            return ZipResult::Ok;
    }
    place_ = formerPlace;
    header_ = formerHeader;
    // Also the answer when a damaged header stopped the walk early.
    return ZipResult::EndOfList;
}

std::optional<ZipLocalHeader> ZipReader::rawLocalHeader() {
    // Needs a current entry: `header_` is used without a check.
    return readRecord<ZipLocalHeader>(*stream_, bytesBefore_ + header_->localHeaderOffset);
}

/// Nothing when it disagrees with the central directory or names a method that we cannot read.
std::optional<ZipLocalHeader> ZipReader::readLocalHeader() {
    const auto local = rawLocalHeader();
    // A writer that uses a data descriptor may not know the totals when it writes the local
    // header, so with that flag they are not compared.
    const bool sound =
        local && local->signature == ZipLocalHeader::kSignature &&
        local->method == header_->method &&
        (local->method == ZipMethod::Stored || local->method == ZipMethod::Deflated) &&
        ((local->flag & kZipHasDataDescriptor) || local->totals == header_->totals) &&
        local->nameLength == header_->nameLength;
    return sound ? local : std::nullopt;
}

/// The tag is the whole of the local extra field: "DWF" and a byte with its high bit set.
bool ZipReader::isTagged(const ZipLocalHeader& local, std::int64_t dataPosition) {
    std::array<std::uint8_t, 4> tag{};
    // The extra field ends where the data begins: for data at 200 the tag is read from 196 to 199.
    // The length is tested first, so other entries cost no read.
    return local.extraLength == tag.size() &&
           readAt(*stream_, dataPosition - std::ssize(tag), tag) == tag.size() && tag[0] == 'D' &&
           tag[1] == 'W' && tag[2] == 'F' && (tag[3] & 0x80) != 0;
}

}  // namespace DWFCore
