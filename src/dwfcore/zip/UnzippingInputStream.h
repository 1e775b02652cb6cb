#pragma once

#include "dwfcore/InputStream.h"
#include "dwfcore/MaybeOwned.h"
#include "dwfcore/zip/ZipFileDescriptor.h"
#include "platform/source_location.h"

namespace DWFCore {

/// The uncompressed bytes of one member of an archive.
///
/// The archive has one read state: once another stream over it has been opened, this one must not
/// be read, and deleting this one ends the other.
class DWFUnzippingInputStream final : public DWFInputStream {
public:
    /// `archive` must outlive the stream.
    explicit DWFUnzippingInputStream(ZipReader* archive) : archive_(archive) {}
    ~DWFUnzippingInputStream() override;

    /// Keeps the descriptor that holds the archive; an owned one is deleted with the stream.
    void attach(MaybeOwned<DWFZipFileDescriptor> descriptor) {
        descriptor_ = std::move(descriptor);
    }

    /// Throws `DWFMemoryException` when memory runs out, else `DWFIOException`.
    void open(const DWFString& name, const DWFString& password);

    /// What is left of the size that the archive states, which a damaged archive overstates.
    std::size_t available() const override;

    /// A wrong password throws `DWFInvalidPasswordException`, at whatever size the member is read,
    /// and so does bad data in an encrypted member; other damage throws `DWFIOException`. Memory
    /// that runs out throws `DWFMemoryException`.
    /// The bytes are known to be right only when the read that completes the member has returned.
    std::size_t read(void* buffer, std::size_t bytes) override;

    /// Always refused.
    std::int64_t seek(Whence whence, std::int64_t offset) override;

private:
    /// A failure names the operation that called it.
    void requireOpen(platform::SourceLocation place = platform::SourceLocation::current()) const;

    ZipReader* archive_;
    MaybeOwned<DWFZipFileDescriptor> descriptor_;
    bool open_ = false;
    bool encrypted_ = false;
    std::size_t available_ = 0;
};

}  // namespace DWFCore
