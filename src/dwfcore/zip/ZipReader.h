#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "dwfcore/File.h"
#include "dwfcore/InputStream.h"
#include "dwfcore/MaybeOwned.h"
#include "dwfcore/zip/ZipFileIndex.h"
#include "dwfcore/zip/ZipFormat.h"

namespace DWFCore {

class ZipEntryReader;

/// An open zip archive, with a current entry and at most one entry open for reading.
///
/// Damage is told by results; exceptions of the stream pass through. Other bytes, such as the
/// header of a package, may stand in front of the archive.
class ZipReader {
public:
    enum class Case { Sensitive, Ignored };

    /// The parts of a central directory header that vary in length.
    enum class Text { Name, ExtraField, Comment };

    /// Fills `index` when it is empty. The entries before a damaged header stay usable. Entries
    /// whose bytes overlap throw `DWFInvalidTypeException`.
    ZipReader(MaybeOwned<DWFInputStream> stream, const ZipEndRecord& end, std::int64_t endPosition,
              DWFZipFileIndex& index);
    ~ZipReader();

    DWFInputStream& stream() { return *stream_; }

    ZipResult goToFirstEntry();
    ZipResult goToNextEntry();

    /// Makes current the entry under `DWFZipFileIndex::lookupName(name)`, which throws for a name
    /// that cannot be looked up; without one, the current entry stays.
    ZipResult locateEntry(const DWFString& name, Case comparison = Case::Sensitive);

    /// Makes the first entry current; nothing when it cannot be read.
    std::optional<bool> isFirstEntryEncrypted();

    /// Null when there is no current entry.
    const ZipCentralHeader* currentEntry() const { return header_ ? &*header_ : nullptr; }
    ZipResult readCurrentText(Text which, std::string& text);

    /// `name` goes into the keys of a tagged entry, so it must be spelled as the writer had it.
    ZipResult openCurrentEntry(const DWFString& password, const DWFString& name);

    /// `count` is 0 at the end of the entry, and where its data ends too early.
    ZipResult readCurrentEntry(std::span<std::uint8_t> buffer, std::size_t& count);

    /// The bytes that the open entry has delivered; nothing when none is open.
    std::optional<std::uint32_t> entryPosition() const;

    /// `CrcMismatch` once the open entry has delivered all its bytes, if they are wrong.
    ZipResult checkCurrentEntry() const;

    /// Returns what `checkCurrentEntry` does.
    ZipResult closeCurrentEntry();

private:
    ZipResult goTo(ZipEntryPlace place);
    std::optional<std::string> currentName();
    void fillIndex();
    ZipResult walkTo(std::string_view name);
    /// The current entry's local header as it stands, if one can be read there.
    std::optional<ZipLocalHeader> rawLocalHeader();
    std::optional<ZipLocalHeader> readLocalHeader();
    bool isTagged(const ZipLocalHeader& local, std::int64_t dataPosition);

    MaybeOwned<DWFInputStream> stream_;
    ZipEndRecord end_;
    std::int64_t bytesBefore_;
    DWFZipFileIndex& index_;
    ZipEntryPlace place_;
    std::optional<ZipCentralHeader> header_;
    std::unique_ptr<ZipEntryReader> entry_;
};

/// Opens the archive in a stream, which must outlive the reader unless it is owned.
///
/// An end record that contradicts itself or the stream throws `DWFInvalidTypeException`, and so do
/// entries that share bytes. So does almost any input without an end record; for the rest, and for
/// a record cut short, the result is null.
std::unique_ptr<ZipReader> unzLocal_OpenStream(MaybeOwned<DWFInputStream> stream,
                                               DWFZipFileIndex& index);

/// The same for a file; also throws what opening it throws.
std::unique_ptr<ZipReader> unzLocal_OpenFile(const DWFFile& file, DWFZipFileIndex& index);

}  // namespace DWFCore
