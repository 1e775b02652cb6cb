/*
 * Tells what kind of input a package reader was given and hands out streams on the members of its
 * archive. A request that the cache cannot serve opens the archive anew through _open, and extract
 * moves the descriptor into the stream that it returns. A member read to its end through a
 * CachingStream leaves a temporary file in cache_, which extract asks before it opens anything.
 * The manifest is extracted uncached and parsed into an object that manifests_ owns; manifest_
 * points to the one in use and is reset when reading, as opposed to parsing, fails.
 */
#include "dwf/package/reader/PackageReader.h"

#include <array>
#include <string_view>
#include <utility>

#include "dwf/package/Interface.h"
#include "dwf/package/Manifest.h"
#include "dwf/package/SectionBuilder.h"
#include "dwf/package/reader/XMLParser.h"
#include "dwfcore/Memory.h"
#include "dwfcore/MonitoredInputStream.h"
#include "dwfcore/StreamFileDescriptor.h"
#include "dwfcore/TempFile.h"
#include "dwfcore/zip/UnzippingInputStream.h"
#include "platform/files.h"

namespace DWFModel {

using namespace DWFCore;

namespace {

using PackageInfo = DWFPackageReader::PackageInfo;
using PackageType = DWFPackageReader::PackageType;
using Encryption = DWFZipFileDescriptor::Encryption;
using Header = std::array<char, 12>;

constexpr std::uint32_t kFirstPackageVersion = 600;
constexpr const char16_t* kManifestMember = u"manifest.xml";
constexpr char kZipSignature[] = {0x50, 0x4B, 0x03, 0x04};

// Reads "(DWF V06.01)" as version 601: the digits at 6, 7, 9 and 10 are taken in turn, giving 0,
// 6, 60 and 601. Input that has neither the ZIP signature nor this exact pattern yields a default
// PackageInfo, of type Unknown.
PackageInfo _readHeaderInfo(const Header& bytes) {
    const std::string_view header(bytes.data(), bytes.size());
    if (header.starts_with({kZipSignature, sizeof kZipSignature})) {
        return {0, PackageType::ZipArchive, {}};
    }

    const bool isDwf = header.starts_with("(DWF V");
    if ((!isDwf && !header.starts_with("(W2D V")) || header[8] != '.' || header[11] != ')')
        return {};

    std::uint32_t version = 0;
    for (const char digit : {header[6], header[7], header[9], header[10]}) {
        if (digit < '0' || digit > '9') return {};
        version = version * 10 + static_cast<std::uint32_t>(digit - '0');
    }
    // The version decides what the prefix means: "(DWF V00.55)" gives 55 and is a classic stream,
    // "(DWF V06.00)" gives 600 and is a package. A W2D header below 600 is Unknown but keeps its
    // version.
    if (version < kFirstPackageVersion) {
        return {version, isDwf ? PackageType::DWFStream : PackageType::Unknown, {}};
    }
    return {version, isDwf ? PackageType::Package : PackageType::W2DStream, {}};
}

/// `input` is a stream or a file descriptor at its start. A failure names the operation at `place`.
template <class Input>
PackageInfo readHeader(Input& input, const char16_t* tooShort, platform::SourceLocation place) {
    Header header;
    // A read may deliver fewer bytes than asked for, so this goes on until all 12 are there. A
    // count of 0 is taken as the end of the input.
    for (std::size_t filled = 0; filled < header.size();) {
        const std::size_t count = input.read(header.data() + filled, header.size() - filled);
        if (count == 0) throw DWFIOException(tooShort, place);
        filled += count;
    }
    return _readHeaderInfo(header);
}

DWFString findTypeInfo(DWFZipFileDescriptor& archive) {
    // The first id whose member exists wins, so an archive with both counts as ePlot.
    for (const WellKnownInterface& known : {kEPlotInterface, kEModelInterface}) {
        if (archive.locate(DWFString(known.id).append(u".TYPEINFO"))) return known.id;
    }
    return {};
}

PackageInfo describeArchive(DWFZipFileDescriptor& archive,
                            platform::SourceLocation place = platform::SourceLocation::current()) {
    // The position returned here is restored once the header is read. A negative one is passed
    // back as a distance from the end.
    const std::int64_t position = archive.seek(Whence::Start, 0);
    PackageInfo info = readHeader(archive, u"Invalid DWF package stream", place);
    archive.seek(position < 0 ? Whence::End : Whence::Start, position);

    if (info.version > kFirstPackageVersion) info.typeInfo = findTypeInfo(archive);
    // For version 600 findTypeInfo has not run, so the lookup below may be the first. Its result
    // is ignored, as it is made for its effect on the encryption state.
    if (info.type == PackageType::Package) {
        // The state is known only once some member has been located.
        if (archive.encryptionState() == Encryption::Unknown) archive.locate(kManifestMember);
        if (archive.encryptionState() == Encryption::Encrypted) {
            info.type = PackageType::EncryptedPackage;
        }
    }
    return info;
}

/// Remembers a read that threw, which tells a failure of the stream from one of the parse.
class WatchedStream final : public DWFBufferInputStream {
public:
    explicit WatchedStream(DWFInputStream& stream) : DWFBufferInputStream(nullptr, 0) {
        setChainedStream(stream);
    }

    std::size_t read(void* buffer, std::size_t bytes) override {
        // Set before the call and cleared after it: an exception skips the second assignment, so
        // the flag stays set without a catch here.
        failed_ = true;
        const std::size_t count = DWFBufferInputStream::read(buffer, bytes);
        failed_ = false;
        return count;
    }

    bool failed() const { return failed_; }

private:
    bool failed_ = false;
};

}  // namespace

/// Copies a member to a temporary file as it is read. The file is this stream's alone until it is
/// complete, and only then joins the cache.
class DWFPackageReader::CachingStream final : public DWFMonitoredInputStream {
public:
    CachingStream(std::unique_ptr<DWFInputStream> member, std::unique_ptr<DWFTempFile> copy,
                  const DWFString& name, DWFPackageReader& reader)
        : DWFMonitoredInputStream(std::move(member)),
          name_(name),
          reader_(&reader),
          copy_(std::move(copy)) {
        attach(copy_->getOutputStream());
    }

    std::size_t read(void* buffer, std::size_t bytes) override {
        try {
            const std::size_t count = DWFMonitoredInputStream::read(buffer, bytes);
            // Handing over leaves copy_ null, so further reads at the end do not do it again. A
            // member abandoned before its end does not get here, and its partial file goes with
            // this stream.
            if (copy_ && available() == 0) handOverCopy();
            return count;
        } catch (...) {
            stopCopying();  // It may lack the bytes of this read.
            throw;
        }
    }

private:
    std::unique_ptr<DWFTempFile> stopCopying() {
        // The output stream comes from the temporary file, so it is detached before the file is
        // given up. A caller that ignores the result thereby destroys the file.
        attach(nullptr);
        return std::move(copy_);
    }

    void handOverCopy() {
        std::unique_ptr<DWFTempFile> complete = stopCopying();
        complete->finishWriting();
        // Without a reader to take it, the finished copy is destroyed at the end of this function.
        if (DWFPackageReader* const reader = reader_.get()) {
            reader->cache_.insert(name_, std::move(complete), false);
        }
    }

    DWFString name_;
    WeakLink<DWFPackageReader> reader_;
    std::unique_ptr<DWFTempFile> copy_;
};

DWFPackageReader::DWFPackageReader(DWFFile file, DWFString password)
    : file_(std::move(file)), password_(std::move(password)) {}

DWFPackageReader::DWFPackageReader(DWFInputStream& package, DWFString password)
    : password_(std::move(password)), stream_(&package) {}

// Defined here because the header only forward-declares the manifest, section builder and
// temporary file types, which must be complete for the unique_ptr members to destroy them.
DWFPackageReader::~DWFPackageReader() = default;

void DWFPackageReader::getPackageInfo(PackageInfo& info) {
    std::unique_ptr<DWFZipFileDescriptor> archive;
    // The input is tried as an archive first, and by its bare header if it is none. Since info is
    // assigned last on either path, a throw from the description leaves it as it was.
    try {
        archive = _open();
    } catch (const DWFInvalidTypeException&) {
        info = describeOtherInput();
        return;
    }
    info = describeArchive(*archive);
}

PackageInfo DWFPackageReader::describeOtherInput(platform::SourceLocation place) const {
    if (stream_) {
        // The attempt to open the stream as an archive may have moved it, and the header is at its
        // start.
        stream_->seek(Whence::Start, 0);
        return readHeader(*stream_, u"Invalid DWF stream", place);
    }
    const auto file = allocate<DWFStreamFileDescriptor>(
        {u"Failed to allocate stream descriptor", place}, file_, u"rb");
    file->open();
    return readHeader(*file, u"Invalid DWF file", place);
}

std::unique_ptr<DWFZipFileDescriptor> DWFPackageReader::_open() {
    const AllocationFailure failure = u"Failed to allocate file descriptor";
    auto archive =
        stream_ ? allocate<DWFZipFileDescriptor>(failure, *stream_)
                : allocate<DWFZipFileDescriptor>(failure, file_, DWFZipFileDescriptor::Mode::Unzip);
    // getSectionBuilder makes the same call, since an override of _open need not come through
    // here.
    _makeSectionBuilder();
    archive->openIndexed(index_);
    return archive;
}

std::unique_ptr<DWFZipFileDescriptor> DWFPackageReader::locate(const DWFString& archive,
                                                               platform::SourceLocation place) {
    auto descriptor = _open();
    if (!descriptor->locate(archive)) {
        throw DWFDoesNotExistException(u"Requested archive not found in DWF package", place);
    }
    return descriptor;
}

std::unique_ptr<DWFInputStream> DWFPackageReader::extract(const DWFString& archive, bool cache) {
    // A complete copy is served whatever cache says; the flag only decides whether a new one is
    // made.
    if (const auto* const copy = cache_.find(archive)) return (*copy)->getInputStream();

    auto descriptor = locate(archive);
    auto member = descriptor->unzip(archive, password_);
    // The member reads from the archive, so it takes over the descriptor, which would otherwise be
    // destroyed on return.
    member->attach(std::move(descriptor));
    // Each copy holds a file handle, and the process needs most of its handles for other things.
    if (!cache || cache_.size() >= platform::openFileLimit() / 4) return member;

    std::unique_ptr<DWFTempFile> copy;
    // The member has not been moved from yet, so failing to create the file costs no more than the
    // caching. Exceptions of other types still reach the caller.
    try {
        copy = DWFTempFile::Create(u"_dwfpkgreader_", true);
    } catch (const DWFIOException&) {
        return member;  // The member is still there to be read.
    }
    return allocate<CachingStream>(u"Failed to allocate stream monitor", std::move(member),
                                   std::move(copy), archive, *this);
}

std::size_t DWFPackageReader::memberSize(const DWFString& archive) {
    return locate(archive)->locatedSize();
}

DWFManifest& DWFPackageReader::getManifest(DWFManifestReader* filter) {
    if (manifest_) return *manifest_;

    // Extracted before a manifest is made, so that a missing member throws with manifests_ and
    // manifest_ untouched.
    const auto document = extract(kManifestMember, false);
    // A list iterator stays valid while other entries come and go, so place can still erase this
    // one after the parse.
    const auto place = allocating(u"Failed to allocate manifest", [this] {
        return manifests_.insert(manifests_.end(), std::make_unique<DWFManifest>(this));
    });
    DWFManifest& manifest = **place;
    // Set before the parse, so a call of getManifest during it returns this same object instead of
    // starting another parse. It stays set if the document turns out malformed, which keeps the
    // part already read.
    manifest_ = &manifest;
    manifest.setFilter(filter);
    try {
        parseManifest(*document, manifest);
    } catch (...) {
        manifest.setFilter(nullptr);
        // Only now is it no longer the reader in use.
        if (manifest_ != &manifest) manifests_.erase(place);
        throw;
    }
    manifest.setFilter(nullptr);
    return manifest;
}

void DWFPackageReader::getManifest(DWFManifestReader& reader) {
    parseManifest(*extract(kManifestMember, false), reader);
}

void DWFPackageReader::parseManifest(DWFInputStream& document, DWFManifestReader& reader,
                                     platform::SourceLocation place) {
    WatchedStream watched(document);
    try {
        parseDocument(watched, reader, CharacterData::Skip, place);
    } catch (...) {
        // An error in the document leaves manifest_ alone. The object itself stays in manifests_,
        // so references handed out earlier still hold; getManifest erases the one that it was just
        // filling.
        if (watched.failed()) manifest_ = nullptr;
        throw;
    }
}

DWFSectionBuilder* DWFPackageReader::getSectionBuilder() {
    _makeSectionBuilder();
    return sectionBuilder_.get();
}

void DWFPackageReader::_makeSectionBuilder() {
    if (!sectionBuilder_) sectionBuilder_ = DWFSectionBuilder::WithStandardKinds();
}

}  // namespace DWFModel
