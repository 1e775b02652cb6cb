/*
 * Forwards stream operations to an attached file descriptor, after checking that there is one. The
 * input side also keeps its own count of the bytes left, based on the size taken at attachment.
 * Reads lower that count and seeks work it out again, so asking for it does not touch the
 * descriptor.
 */
#include "dwfcore/FileStreams.h"

#include <algorithm>

#include "dwfcore/Exception.h"

namespace DWFCore {
namespace {

// These take the place of the operation that was called, for its failure.
void requireProvided(const MaybeOwned<DWFFileDescriptor>& descriptor,
                     platform::SourceLocation place = platform::SourceLocation::current()) {
    if (!descriptor) throw DWFInvalidArgumentException(u"No file provided", place);
}

void requireAttached(const MaybeOwned<DWFFileDescriptor>& descriptor,
                     platform::SourceLocation place = platform::SourceLocation::current()) {
    if (!descriptor) throw DWFInvalidArgumentException(u"No file currently attached", place);
}

}  // namespace

std::size_t DWFFileInputStream::attach(MaybeOwned<DWFFileDescriptor> descriptor) {
    requireProvided(descriptor);
    // The size is asked for before any field changes, so if that throws, the earlier attachment
    // stays intact.
    available_ = descriptor->size();
    size_ = static_cast<std::int64_t>(available_);
    descriptor_ = std::move(descriptor);
    return available_;
}

std::size_t DWFFileInputStream::available() const {
    requireAttached(descriptor_);
    return available_;
}

std::size_t DWFFileInputStream::read(void* buffer, std::size_t bytes) {
    requireAttached(descriptor_);
    const std::size_t count = descriptor_->read(buffer, bytes);
    available_ -= std::min(count, available_);  // The file may have grown.
    return count;
}

std::int64_t DWFFileInputStream::seek(Whence whence, std::int64_t offset) {
    requireAttached(descriptor_);
    const std::int64_t previous = descriptor_->seek(whence, offset);
    // The descriptor returns only the old position, so the new one is derived. With a size of 100
    // and an old position of 30, moving 20 from the current place gives 50, leaving 50 bytes; a
    // position of 120 leaves 0.
    const std::int64_t position = seekOrigin(whence, previous, size_) + offset;
    available_ = position < size_ ? static_cast<std::size_t>(size_ - position) : 0;
    return previous;
}

void DWFFileOutputStream::attach(MaybeOwned<DWFFileDescriptor> descriptor) {
    requireProvided(descriptor);
    // Nothing is flushed here, so a caller who needs the previous descriptor flushed must do that
    // before attaching another.
    descriptor_ = std::move(descriptor);
}

void DWFFileOutputStream::flush() {
    requireAttached(descriptor_);
    descriptor_->flush();
}

std::size_t DWFFileOutputStream::write(const void* buffer, std::size_t bytes) {
    requireAttached(descriptor_);
    return descriptor_->write(buffer, bytes);
}

}  // namespace DWFCore
