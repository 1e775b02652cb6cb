#pragma once

#include <cstdint>
#include <list>
#include <memory>

#include "dwf/package/utility/WeakLink.h"
#include "dwfcore/File.h"
#include "dwfcore/InputStream.h"
#include "dwfcore/SkipList.h"
#include "dwfcore/zip/ZipFileIndex.h"
#include "platform/source_location.h"

namespace DWFCore {
class DWFTempFile;
class DWFZipFileDescriptor;
}  // namespace DWFCore

namespace DWFModel {

class DWFManifest;
class DWFManifestReader;
class DWFSectionBuilder;

/// The entry to a package: tells what kind of input it is and hands out its members.
///
/// It keeps no file open but one handle on each copy in its cache; each stream that it hands out
/// has its own. One thread uses it at a time.
class DWFPackageReader : public WeakLinkTarget {
public:
    enum class PackageType : std::int32_t {
        Package = 0,
        EncryptedPackage = 1,  ///< The first entry of its archive is encrypted.
        W2DStream = 2,         ///< Of version 6 or later.
        DWFStream = 3,         ///< A classic file of one stream.
        ZipArchive = 4,        ///< Without a header.
        Unknown = 5,
    };

    struct PackageInfo {
        std::uint32_t version = 0;  ///< 601 for "V06.01"; 0 when the header has none.
        PackageType type = PackageType::Unknown;

        /// Above version 600, the interface id that names the archive's ".TYPEINFO" member.
        DWFCore::DWFString typeInfo;
    };

    explicit DWFPackageReader(DWFCore::DWFFile file, DWFCore::DWFString password = {});

    /// `package` must be seekable, and outlive the reader and the streams that it hands out.
    explicit DWFPackageReader(DWFCore::DWFInputStream& package, DWFCore::DWFString password = {});

    /// Deletes the manifest with its sections, and the temporary files of the cache. Those have no
    /// name, so they go also with a process that is killed.
    virtual ~DWFPackageReader();

    /// Throws `DWFIOException` for input that cannot be read or is shorter than a header. Input
    /// that has a package's header but no archive is still a `Package`; extracting from it fails.
    void getPackageInfo(PackageInfo& info);

    /// The bytes of the member named `archive`; throws `DWFDoesNotExistException` without one.
    ///
    /// With `cache`, what is read is copied to a temporary file, where one can be made and while
    /// the cache holds fewer copies than a quarter of the files that the process may open. Once
    /// the member has been read to its end, that copy serves every later call for the name.
    virtual std::unique_ptr<DWFCore::DWFInputStream> extract(const DWFCore::DWFString& archive,
                                                             bool cache);

    /// The bytes that the member named `archive` claims to hold, which `extract` would deliver,
    /// found without reading them. Throws as `extract` does without a member; a cached copy is not
    /// asked.
    std::size_t memberSize(const DWFCore::DWFString& archive);

    /// The package's manifest, which lives as long as this reader. The first call reads it, through
    /// `filter` if there is one; later calls return it as it is.
    ///
    /// Throws as `extract` and `parseDocument` do. Of a malformed document, later calls return what
    /// came before the error. When the member could not be opened or read, the next call tries
    /// anew.
    DWFManifest& getManifest(DWFManifestReader* filter = nullptr);

    /// Reads "manifest.xml" into a reader of the caller's. If reading the member fails, the next
    /// call of the other form makes a new manifest; one handed out before stays valid.
    void getManifest(DWFManifestReader& reader);

    /// Never null; it stays this reader's.
    DWFSectionBuilder* getSectionBuilder();

protected:
    /// The archive, opened anew. Throws `DWFInvalidTypeException` when the input is none.
    virtual std::unique_ptr<DWFCore::DWFZipFileDescriptor> _open();

private:
    class CachingStream;

    /// A failure names the operation that called it.
    PackageInfo describeOtherInput(
        platform::SourceLocation place = platform::SourceLocation::current()) const;

    /// The archive, opened anew with `archive` its current member.
    std::unique_ptr<DWFCore::DWFZipFileDescriptor> locate(
        const DWFCore::DWFString& archive,
        platform::SourceLocation place = platform::SourceLocation::current());
    void _makeSectionBuilder();
    void parseManifest(DWFCore::DWFInputStream& document, DWFManifestReader& reader,
                       platform::SourceLocation place = platform::SourceLocation::current());

    std::unique_ptr<DWFSectionBuilder> sectionBuilder_;
    DWFCore::DWFStringKeySkipList<std::unique_ptr<DWFCore::DWFTempFile>> cache_;
    DWFCore::DWFFile file_;
    DWFCore::DWFString password_;
    DWFCore::DWFInputStream* stream_ = nullptr;
    DWFCore::DWFZipFileIndex index_;
    std::list<std::unique_ptr<DWFManifest>> manifests_;  ///< All that a caller may be holding.
    DWFManifest* manifest_ = nullptr;                    ///< The current one of them.
};

}  // namespace DWFModel
