/*
 * Presents a zip archive through the file descriptor interface. The mode fixed at construction
 * decides whether opening creates a reader or a writer. Locating, unzipping, raw reads and seeks
 * all reach the reader through `archive()`, which throws until one is open. They share that
 * reader, so `locate` also changes which entry is current for everything else that uses it.
 */
#include "dwfcore/zip/ZipFileDescriptor.h"

#include "dwfcore/Memory.h"
#include "dwfcore/zip/UnzippingInputStream.h"
#include "dwfcore/zip/ZipReader.h"
#include "dwfcore/zip/ZipWriter.h"

namespace DWFCore {

DWFZipFileDescriptor::DWFZipFileDescriptor(const DWFFile& file, Mode mode)
    : DWFFileDescriptor(file), mode_(mode) {}

DWFZipFileDescriptor::DWFZipFileDescriptor(DWFInputStream& stream)
    : DWFFileDescriptor(DWFFile()), stream_(&stream) {}

DWFZipFileDescriptor::~DWFZipFileDescriptor() {
    // A destructor has no way to report the result, so a caller who must know whether the archive
    // was completed has to call `close` first.
    if (writer_) static_cast<void>(zipLocal_Close(std::move(writer_)));
}

void DWFZipFileDescriptor::open() {
    openWith(index_);
}

void DWFZipFileDescriptor::openIndexed(DWFZipFileIndex& index) {
    openWith(index);
}

void DWFZipFileDescriptor::openWith(DWFZipFileIndex& index, platform::SourceLocation place) {
    if (mode_ == Mode::Unzip) {
        if (archive_) throw DWFIOException(u"Zip archive already open for unzipping", place);
        // The constructor that sets `stream_` leaves `mode_` at `Unzip`, so a descriptor without a
        // real file never gets to the zipping branch.
        archive_ =
            stream_ ? unzLocal_OpenStream(*stream_, index) : unzLocal_OpenFile(file(), index);
        if (!archive_) throw DWFIOException(u"Failed to open zip archive for unzipping", place);
    } else {
        if (writer_) throw DWFIOException(u"Zip archive already open for zipping", place);
        writer_ = zipLocal_OpenForWrite(file());
        if (!writer_) throw DWFIOException(u"Failed to open zip archive for zipping", place);
    }
}

void DWFZipFileDescriptor::close() {
    // `index_` keeps its names, so a later `open` need not walk the directory again.
    archive_.reset();
    if (writer_ && zipLocal_Close(std::move(writer_)) != ZipResult::Ok) {
        throw DWFIOException(u"File write error");
    }
}

std::size_t DWFZipFileDescriptor::size() const {
    throw DWFNotImplementedException(u"Not implemented yet");
}

std::size_t DWFZipFileDescriptor::read(void* buffer, std::size_t bytes) {
    return archive().stream().read(buffer, bytes);
}

std::int64_t DWFZipFileDescriptor::seek(Whence whence, std::int64_t offset) {
    return archive().stream().seek(whence, offset);
}

bool DWFZipFileDescriptor::locate(const DWFString& name) {
    // Cleared first, so that a search that fails or throws does not leave the size of an earlier
    // member.
    locatedSize_ = 0;
    if (archive().locateEntry(name) != ZipResult::Ok) return false;
    locatedSize_ = archive_->currentEntry()->totals.uncompressedSize;

    // Has to follow the reading of the size: this call makes the first entry current, and
    // `currentEntry` then no longer describes the member that was found.
    if (const auto encrypted = archive_->isFirstEntryEncrypted()) {
        encryption_ = *encrypted ? Encryption::Encrypted : Encryption::NotEncrypted;
    } else {
        encryption_ = Encryption::Unknown;
    }
    return true;
}

std::size_t DWFZipFileDescriptor::locatedSize() const {
    return locatedSize_;
}

std::unique_ptr<DWFUnzippingInputStream> DWFZipFileDescriptor::unzip(const DWFString& name,
                                                                     const DWFString& password) {
    auto member = allocate<DWFUnzippingInputStream>(u"Failed to allocate unzipping reader stream",
                                                    &archive());
    member->open(name, password);
    return member;
}

ZipReader& DWFZipFileDescriptor::archive(platform::SourceLocation place) {
    if (!archive_) throw DWFIOException(u"No archive open for unzipping", place);
    return *archive_;
}

}  // namespace DWFCore
