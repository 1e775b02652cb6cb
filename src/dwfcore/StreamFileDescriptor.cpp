/*
 * Implements a file descriptor on a C stream. Both ways of getting a handle, opening the named
 * file and adopting an open one, end in `take`, which checks it and records its size. The other
 * operations except `close` require an open file, and failures become `DWFIOException`.
 */
#include "dwfcore/StreamFileDescriptor.h"

#include <cstdio>

#include "dwfcore/Exception.h"

namespace DWFCore {

// `seek` casts `Whence` straight to the C constant, so the values must agree.
static_assert(static_cast<int>(Whence::Start) == SEEK_SET &&
              static_cast<int>(Whence::Current) == SEEK_CUR &&
              static_cast<int>(Whence::End) == SEEK_END);

DWFStreamFileDescriptor::DWFStreamFileDescriptor(const DWFFile& file, DWFString mode)
    : DWFFileDescriptor(file), mode_(std::move(mode)) {}

void DWFStreamFileDescriptor::open() {
    // `take` checks this too, but only after the file would have been opened, which in some modes
    // empties it.
    requireClosed();
    take(platform::openFile(file().name(), mode_.toUTF8()));
}

void DWFStreamFileDescriptor::adopt(platform::File handle) {
    take(std::move(handle));
}

void DWFStreamFileDescriptor::take(platform::File handle, platform::SourceLocation place) {
    requireClosed(place);
    if (!handle) throw DWFIOException(u"Failed to open file", place);
    const auto bytes = platform::fileSize(*handle);
    if (!bytes) throw DWFIOException(u"Failed to stat file", place);
    size_ = *bytes;
    // Stored last, so a handle that fails a check leaves the descriptor closed.
    handle_ = std::move(handle);
}

void DWFStreamFileDescriptor::close() {
    // `fclose` ends the stream even when it fails, so the handle is given up first and cannot be
    // closed twice. With no file open, nothing happens.
    if (handle_ && std::fclose(handle_.release()) != 0) throw DWFIOException(u"File flush error");
}

std::size_t DWFStreamFileDescriptor::size() const {
    requireOpen();
    return size_;
}

std::size_t DWFStreamFileDescriptor::read(void* buffer, std::size_t bytes) {
    requireOpen();
    const std::size_t count = bytes == 0 ? 0 : std::fread(buffer, 1, bytes, handle_.get());
    // A short count without an error is the end of the file and is returned as it is: asking for
    // 100 bytes with 30 left gives 30.
    if (count < bytes && std::ferror(handle_.get())) throw DWFIOException(u"File read error");
    return count;
}

std::int64_t DWFStreamFileDescriptor::seek(Whence whence, std::int64_t offset) {
    requireOpen();
    // Taken before the move, since the caller gets the old position, not the new one.
    const std::int64_t previous = std::ftell(handle_.get());
    if (std::fseek(handle_.get(), offset, static_cast<int>(whence)) != 0) {
        throw DWFIOException(u"Failed to seek");
    }
    return previous;
}

std::size_t DWFStreamFileDescriptor::write(const void* buffer, std::size_t bytes) {
    requireOpen();
    const std::size_t count = bytes == 0 ? 0 : std::fwrite(buffer, 1, bytes, handle_.get());
    if (count < bytes && std::ferror(handle_.get())) throw DWFIOException(u"File write error");
    return count;
}

void DWFStreamFileDescriptor::flush() {
    requireOpen();
    // The C library drops the bytes that it could not write, so a second flush would succeed.
    if (std::fflush(handle_.get()) != 0 || std::ferror(handle_.get())) {
        throw DWFIOException(u"File flush error");
    }
}

void DWFStreamFileDescriptor::requireOpen(platform::SourceLocation place) const {
    if (!handle_) throw DWFIOException(u"No file currently open", place);
}

void DWFStreamFileDescriptor::requireClosed(platform::SourceLocation place) const {
    if (handle_) throw DWFIOException(u"File already open", place);
}

}  // namespace DWFCore
