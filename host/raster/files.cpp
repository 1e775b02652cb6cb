/*
 * Gives out handles to buffered streams held in a fixed table, and lets injected faults cut short
 * or fail what is done with them. `rkOpenFile` opens a descriptor, wraps it in a stream and claims
 * a slot; the other calls reach that slot through `find`. A failed write is remembered in the
 * slot, so that later reads, writes, seeks and the close report failure too. Closing empties the
 * slot, whose index may then name another file.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <utility>

#include "dwffilter/raster_kernel.h"
#include "platform/files.h"
#include "raster/faults.h"

namespace host {
namespace {

using Operation = InjectedFault::Operation;

/// A buffered file that does not forget a failed write. One thread uses it at a time, so the
/// stream need not be locked.
class OpenFile {
public:
    /// False when the slot is in use.
    bool take(std::FILE* stream) {
        std::FILE* none = nullptr;
        // One atomic step tests and claims the slot, so two threads that open files at once cannot
        // get the same one. The flags below may be left from the file before.
        if (!stream_.compare_exchange_strong(none, stream)) return false;
        writing_ = false;
        lostBytes_ = false;
        return true;
    }

    bool isOpen() const { return stream_ != nullptr; }

    std::ptrdiff_t read(void* buffer, std::size_t count) {
        // Buffered writes must go out before the stream turns to reading.
        if (!flush()) return -1;
        const std::size_t got = fread_unlocked(buffer, 1, count, stream_);
        // Bytes that arrived before an error are still returned; -1 is for an error with nothing
        // read, and 0 for the end of the file.
        if (got == 0 && ferror_unlocked(stream_) != 0) return -1;
        return static_cast<std::ptrdiff_t>(got);
    }

    std::ptrdiff_t write(const void* buffer, std::size_t count) {
        if (lostBytes_) return 0;
        // C wants a seek between a read and a write. A pipe refuses it, and has no need of it.
        if (!std::exchange(writing_, true)) fseeko(stream_, 0, SEEK_CUR);
        // A partial write counts as lost and gives 0. Success may only mean that the bytes are in
        // the buffer: a failure to send them on shows in a later `flush`.
        lostBytes_ = fwrite_unlocked(buffer, 1, count, stream_) != count;
        return lostBytes_ ? 0 : static_cast<std::ptrdiff_t>(count);
    }

    std::ptrdiff_t seek(std::ptrdiff_t offset, int origin) {
        return flush() && fseeko(stream_, offset, origin) == 0 ? ftello(stream_) : -1;
    }

    bool close() {
        // Kept in a local, because the slot is free for another thread once `stream_` is null.
        // `fclose` comes first in the condition below, so the stream is closed even when the flush
        // failed.
        const bool flushed = flush();
        return std::fclose(stream_.exchange(nullptr)) == 0 && flushed;
    }

private:
    bool flush() {
        if (std::exchange(writing_, false) && std::fflush(stream_) != 0) lostBytes_ = true;
        return !lostBytes_;
    }

    std::atomic<std::FILE*> stream_ = nullptr;
    bool writing_ = false;
    bool lostBytes_ = false;
};

/// A handle is an index. Slot 0 stays empty, so that a record full of zeros names no file.
constinit std::array<OpenFile, 1024> files;

// Gives null for an index outside the table or a slot with no stream, which covers handles already
// closed.
OpenFile* find(HostFile handle) {
    if (handle < 0 || handle >= std::ssize(files)) return nullptr;
    OpenFile& file = files[static_cast<std::size_t>(handle)];
    return file.isOpen() ? &file : nullptr;
}

int openDescriptor(const WideChar* name, std::uint32_t flags, FilePermission permission) {
    const int systemFlags = O_CLOEXEC | (flags & kOpenReadWrite ? O_RDWR : O_RDONLY) |
                            (flags & kOpenCreate ? O_CREAT : 0) |
                            (flags & kOpenTruncate ? O_TRUNC : 0);
    platform::SystemName path;
    if (!platform::toSystemName(name, path)) return -1;
    // The mode matters only for a file created here, and the umask still narrows it. With 0444,
    // this descriptor can write nonetheless; later opens are what it restricts.
    return open(path.data(), systemFlags, permission == FilePermission::Read ? 0444 : 0666);
}

std::FILE* openStream(const WideChar* name, std::uint32_t flags, FilePermission permission) {
    const int descriptor = openDescriptor(name, flags, permission);
    if (descriptor < 0) return nullptr;

    struct stat status = {};
    // A folder can be opened for reading, so it is turned away here, by the descriptor already
    // held rather than by its name.
    const bool isFile = fstat(descriptor, &status) == 0 && !S_ISDIR(status.st_mode);
    std::FILE* stream = isFile ? fdopen(descriptor, flags & kOpenReadWrite ? "r+" : "r") : nullptr;
    // Once `fdopen` succeeds, the stream owns the descriptor and `fclose` releases it.
    if (!stream) close(descriptor);
    return stream;
}

/// The count that a read or a write of at least one byte may move.
std::size_t allowedCount(Operation operation, std::size_t count) {
    const std::optional<std::size_t> moved = injectedFault(operation);
    // With a `count` of 10, a fault set to move 20 bytes moves 9. A `count` of 0 would wrap
    // around, so callers deal with it first.
    return moved ? std::min(*moved, count - 1) : count;
}

}  // namespace

std::size_t openFileCount() {
    return static_cast<std::size_t>(std::ranges::count_if(files, &OpenFile::isOpen));
}

}  // namespace host

using namespace host;

HostFile rkOpenFile(const WideChar* name, uint32_t flags, FilePermission permission) {
    std::FILE* stream = name ? openStream(name, flags, permission) : nullptr;
    if (!stream) return kNoFile;
    for (std::size_t slot = 1; slot < files.size(); ++slot) {
        if (files[slot].take(stream)) return static_cast<HostFile>(slot);
    }
    // All slots from 1 to 1023 are taken. The file may already have been created or emptied by
    // then.
    std::fclose(stream);
    return kNoFile;
}

ptrdiff_t rkReadFile(HostFile file, void* buffer, size_t count) {
    OpenFile* open = find(file);
    if (!open) return -1;
    if (count == 0) return 0;
    const std::size_t allowed = allowedCount(Operation::Read, count);
    // A fault that moves nothing gives -1, as 0 would look like the end of the file.
    return allowed == 0 ? -1 : open->read(buffer, allowed);
}

ptrdiff_t rkWriteFile(HostFile file, const void* buffer, size_t count) {
    OpenFile* open = find(file);
    return open && count != 0 ? open->write(buffer, allowedCount(Operation::Write, count)) : 0;
}

ptrdiff_t rkSeekFile(HostFile file, ptrdiff_t offset, SeekOrigin origin) {
    OpenFile* open = find(file);
    if (!open || injectedFault(Operation::Seek)) return -1;
    switch (origin) {
        case SeekOrigin::Start: return open->seek(offset, SEEK_SET);
        case SeekOrigin::Current: return open->seek(offset, SEEK_CUR);
        case SeekOrigin::End: return open->seek(offset, SEEK_END);
    }
    return -1;
}

HostResult rkCloseFile(HostFile file) {
    OpenFile* open = find(file);
    if (!open) return HostResult::BadArgument;
    // The stream is closed before the fault is asked for, so an injected failure leaks nothing.
    // The handle is spent even when the result is `WriteFailed`.
    const bool closed = open->close();
    return !injectedFault(Operation::Close) && closed ? HostResult::Success
                                                      : HostResult::WriteFailed;
}
