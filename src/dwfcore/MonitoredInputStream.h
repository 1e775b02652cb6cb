#pragma once

#include "dwfcore/InputStream.h"
#include "dwfcore/MaybeOwned.h"
#include "dwfcore/OutputStream.h"
#include "platform/source_location.h"

namespace DWFCore {

/// Reads another stream, telling a monitor of each read and copying its bytes to an output stream.
class DWFMonitoredInputStream : public DWFInputStream {
public:
    class Monitor {
    public:
        virtual ~Monitor() = default;

        /// Called after each read, before its bytes are copied.
        virtual void notify(const void* buffer, std::size_t requested, std::size_t bytesRead) = 0;
    };

    explicit DWFMonitoredInputStream(MaybeOwned<DWFInputStream> source)
        : source_(std::move(source)) {}

    /// `copy` receives the bytes of every later read and is flushed after each.
    void attach(MaybeOwned<DWFOutputStream> copy) { copy_ = std::move(copy); }
    void setMonitor(MaybeOwned<Monitor> monitor) { monitor_ = std::move(monitor); }

    std::size_t available() const override;
    std::size_t read(void* buffer, std::size_t bytes) override;
    std::int64_t seek(Whence whence, std::int64_t offset) override;

private:
    /// A failure names the operation that called it.
    DWFInputStream& source(
        platform::SourceLocation place = platform::SourceLocation::current()) const;

    MaybeOwned<DWFInputStream> source_;
    MaybeOwned<Monitor> monitor_;
    MaybeOwned<DWFOutputStream> copy_;
};

}  // namespace DWFCore
