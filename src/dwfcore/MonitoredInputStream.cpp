/*
 * Forwards each call to the underlying stream; a read is also shown to the monitor and then
 * copied, if those are set.
 */
#include "dwfcore/MonitoredInputStream.h"

#include "dwfcore/Exception.h"

namespace DWFCore {

std::size_t DWFMonitoredInputStream::available() const {
    return source().available();
}

std::size_t DWFMonitoredInputStream::read(void* buffer, std::size_t bytes) {
    const std::size_t count = source().read(buffer, bytes);
    if (monitor_) monitor_->notify(buffer, bytes, count);
    if (copy_) {
        // Only `count` bytes of the buffer were filled, so a short read copies fewer than `bytes`.
        copy_->writeAll(buffer, count);
        copy_->flush();
    }
    return count;
}

std::int64_t DWFMonitoredInputStream::seek(Whence whence, std::int64_t offset) {
    return source().seek(whence, offset);
}

DWFInputStream& DWFMonitoredInputStream::source(platform::SourceLocation place) const {
    if (!source_) throw DWFNullPointerException(u"No underlying input stream", place);
    return *source_;
}

}  // namespace DWFCore
