/*
 * Reads one archive member through the archive's current entry and turns its result codes into
 * exceptions. open finds the member, opens it and takes its size and encryption flag from the
 * entry. read needs that success, and uses the size to limit each request and the flag to tell a
 * wrong password from damage.
 */
#include "dwfcore/zip/UnzippingInputStream.h"

#include <algorithm>

#include "dwfcore/Exception.h"
#include "dwfcore/zip/ZipReader.h"

namespace DWFCore {

DWFUnzippingInputStream::~DWFUnzippingInputStream() {
    // A destructor has no way to report the result, so it is dropped.
    if (open_) static_cast<void>(archive_->closeCurrentEntry());
}

void DWFUnzippingInputStream::open(const DWFString& name, const DWFString& password) {
    // Cleared first, so that a failure below leaves the stream closed and later reads are refused.
    open_ = false;
    available_ = 0;
    if (!archive_) throw DWFIOException(u"No archive open for unzipping");
    if (archive_->locateEntry(name) != ZipResult::Ok) {
        throw DWFIOException(u"File not found in archive");
    }
    const ZipResult opened = archive_->openCurrentEntry(password, name);
    if (opened == ZipResult::OutOfMemory) throw DWFMemoryException(u"Failed to open archived file");
    if (opened != ZipResult::Ok) throw DWFIOException(u"Failed to open archived file");
    available_ = archive_->currentEntry()->totals.uncompressedSize;
    encrypted_ = archive_->currentEntry()->isEncrypted();
    open_ = true;
}

std::size_t DWFUnzippingInputStream::available() const {
    requireOpen();
    return available_;
}

std::size_t DWFUnzippingInputStream::read(void* buffer, std::size_t bytes) {
    requireOpen();
    // With 10 bytes left, a request for 4096 asks for 10. With none left the room is empty and the
    // read returns 0.
    const std::span room(static_cast<std::uint8_t*>(buffer), std::min(bytes, available_));
    std::size_t count = 0;
    ZipResult result = archive_->readCurrentEntry(room, count);
    if (result == ZipResult::Ok) result = archive_->checkCurrentEntry();

    // Must come before the general test below, which would report both cases as an I/O error.
    if (result == ZipResult::BadPassword || (result == ZipResult::CrcMismatch && encrypted_)) {
        throw DWFInvalidPasswordException(u"Bad password provided");
    }
    if (result == ZipResult::OutOfMemory) {
        throw DWFMemoryException(u"Internal zip library error occured");
    }
    // Getting nothing for a non-empty room means that the data stopped short of the stated size;
    // without this a caller looping on available() would never finish.
    const bool endedEarly = count == 0 && !room.empty();
    if (result != ZipResult::Ok || endedEarly) {
        throw DWFIOException(u"Internal zip library error occured");
    }
    available_ -= count;
    return count;
}

std::int64_t DWFUnzippingInputStream::seek(Whence, std::int64_t) {
    throw DWFNotImplementedException(u"Seeking not permitted on this stream");
}

void DWFUnzippingInputStream::requireOpen(platform::SourceLocation place) const {
    if (!open_) throw DWFIOException(u"No file open for unzipping", place);
}

}  // namespace DWFCore
