#pragma once

#include <memory>

#include "dwfcore/FileDescriptor.h"
#include "dwfcore/zip/ZipFileIndex.h"
#include "platform/source_location.h"

namespace DWFCore {

class DWFUnzippingInputStream;
class ZipReader;
class ZipWriter;

/// A zip archive as a file descriptor: it finds members and hands out streams of their bytes.
///
/// One member can be read at a time. To read several at once, give each stream a descriptor of its
/// own and share the index, which makes every opening after the first cheap:
///
///     auto archive = std::make_unique<DWFZipFileDescriptor>(file, Mode::Unzip);
///     archive->openIndexed(index);
///     auto member = archive->unzip(name, password);
///     member->attach(std::move(archive));
class DWFZipFileDescriptor : public DWFFileDescriptor {
public:
    /// Every value but `Unzip` means zipping.
    enum class Mode { Unzip = -2, Zip = 0 };
    enum class Encryption { Encrypted = 0, NotEncrypted = 1, Unknown = 2 };

    DWFZipFileDescriptor(const DWFFile& file, Mode mode);

    /// For unzipping `stream`, which must outlive the descriptor.
    explicit DWFZipFileDescriptor(DWFInputStream& stream);
    ~DWFZipFileDescriptor() override;

    /// `openIndexed` with an index of the descriptor's own.
    void open() override;

    /// `index` must outlive the descriptor and be empty or this archive's. Input that is no zip
    /// archive throws `DWFInvalidTypeException` or, rarely, `DWFIOException`.
    virtual void openIndexed(DWFZipFileIndex& index);

    /// Delete the streams that `unzip` returned first. Throws `DWFIOException` when an archive that
    /// was being written could not be completed.
    void close() override;

    /// Not provided.
    std::size_t size() const override;

    /// These two work on the raw bytes of the archive's file, not on a member.
    std::size_t read(void* buffer, std::size_t bytes) override;
    std::int64_t seek(Whence whence, std::int64_t offset) override;

    /// Whether the archive has the member. Finding it also sets `encryptionState`.
    bool locate(const DWFString& name);

    /// The bytes that the member found by the last `locate` claims to hold, read from the archive's
    /// directory alone; 0 when that found none.
    std::size_t locatedSize() const;

    /// Of the archive's first member, whichever was located; `Unknown` until one was.
    Encryption encryptionState() const { return encryption_; }

    /// A stream of the member's bytes. The descriptor must outlive it or be attached to it.
    std::unique_ptr<DWFUnzippingInputStream> unzip(const DWFString& name,
                                                   const DWFString& password);

private:
    /// A failure names the operation that called it.
    ZipReader& archive(platform::SourceLocation place = platform::SourceLocation::current());
    void openWith(DWFZipFileIndex& index,
                  platform::SourceLocation place = platform::SourceLocation::current());

    Mode mode_ = Mode::Unzip;
    Encryption encryption_ = Encryption::Unknown;
    std::size_t locatedSize_ = 0;
    DWFInputStream* stream_ = nullptr;
    DWFZipFileIndex index_;
    std::unique_ptr<ZipReader> archive_;
    std::unique_ptr<ZipWriter> writer_;
};

}  // namespace DWFCore
