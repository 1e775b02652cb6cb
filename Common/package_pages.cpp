#include "Common/package_pages.h"

#include <array>
#include <cstdio>
#include <limits>
#include <list>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "Common/kernel_handles.h"
#include "dwf/package/Manifest.h"
#include "dwf/package/ResourceRole.h"
#include "dwf/package/reader/PackageReader.h"
#include "dwfcore/Exception.h"
#include "dwfcore/zip/ZipFileIndex.h"
#include "platform/ascii.h"
#include "platform/files.h"

namespace {

using DWFCore::DWFInputStream;
using DWFModel::DWFPackageReader;
using DWFModel::DWFResource;
using DWFModel::DWFResourceContainer;
using DWFModel::DWFSection;

using Block = std::array<char, 32 * 1024>;

[[noreturn]] void refuse() {
    throw HostFailure{HostResult::NotDwf};
}

/// Deletes an object that the engine made, telling the host's tracker first.
struct NotedDeleter {
    template <class Object>
    void operator()(Object* object) const {
        rkNoteObject(NoteKind::EngineObject, object, __LINE__, kFilterSource);
        rkNoteDelete(NoteKind::EngineObject, object, __LINE__, kFilterSource);
        std::default_delete<Object>()(object);
    }
};

template <class Object>
std::unique_ptr<Object, NotedDeleter> noted(std::unique_ptr<Object> object) {
    return std::unique_ptr<Object, NotedDeleter>(object.release());
}

/// Writes through the handle that made the copy, never through its name: where the name is one in
/// the temporary directory, another user may have put a link in its place.
void fltCopyToTempFile(HostFile source, std::FILE& copy) {
    std::ptrdiff_t remaining = rkSeekFile(source, 0, SeekOrigin::End);
    if (remaining < 0 || rkSeekFile(source, 0, SeekOrigin::Start) != 0) refuse();

    Block block;
    while (remaining > 0) {
        const std::ptrdiff_t wanted = std::min(remaining, std::ssize(block));
        const auto size = static_cast<std::size_t>(wanted);
        if (rkReadFile(source, block.data(), size) != wanted ||
            std::fwrite(block.data(), 1, size, &copy) != size)
            refuse();
        remaining -= wanted;
    }
    if (std::fflush(&copy) != 0) refuse();
}

bool isPage(const DWFResource& resource) {
    constexpr std::u16string_view kW2dType = u"application/x-w2d";
    return resource.mime().empty() ||
           platform::equalIgnoringAsciiCase(resource.mime().view(), kW2dType);
}

/// A page, and whether the archive claims bytes for it. Empty pages come after all the others.
struct Page {
    DWFResource* resource;
    bool filled;
};

Page pageOf(DWFResource& resource, DWFPackageReader& reader) {
    return {&resource, reader.memberSize(resource.href()) > 0};
}

template <class Visit>
void forEachPage(const DWFResourceContainer& resources, Visit&& visit) {
    const auto listed = noted(resources.getResourcesByMIME());
    if (!listed) throw HostFailure{HostResult::OutOfMemory};
    for (; listed->valid(); listed->next()) {
        if (isPage(*listed->value())) visit(*listed->value());
    }
}

/// The resources that one descriptor lists, read once for all the sections of one kind that name
/// it, so that a small file cannot cost as much as a large one. Each section has the pages that
/// reading the descriptor alone would give it: a listed resource replaces the section's own under
/// its href and comes after the section's own of its MIME type, but one under the section's name
/// for the descriptor is dropped.
///
/// Lives as long as the manifest, so that the pages do.
class Description {
public:
    Description(DWFSection& section, DWFPackageReader& reader, TrackedMemory& memory)
        : pages_(&memory) {
        try {
            section.readDescriptorListingTo(listed_);
        } catch (const DWFCore::DWFIOException&) {
            // Every section serves as far as the descriptor was read.
        }
        forEachPage(listed_, [&](DWFResource& resource) {
            const Page page = pageOf(resource, reader);
            memory.book([&] { pages_.push_back(page); });
            ++(page.filled ? filled_ : empty_);
        });
    }

    /// Whether a section that reads this as `descriptor` keeps `own`, one of its own resources.
    bool leaves(const DWFResource& own, const DWFResource& descriptor) const {
        return &own == &descriptor || !listed_.findResourceByHREF(own.href());
    }

    /// Whether a section that reads it as `descriptor` keeps the page.
    static bool keeps(const Page& page, const DWFResource& descriptor) {
        return page.resource->href() != descriptor.href();
    }

    /// In the order of their MIME types.
    std::span<const Page> pages() const { return pages_; }

    /// How many pages with bytes a section that reads it as `descriptor` gets from it, and how
    /// many without.
    std::pair<std::size_t, std::size_t> counts(const DWFResource& descriptor,
                                               DWFPackageReader& reader) const {
        DWFResource* const dropped = listed_.findResourceByHREF(descriptor.href());
        if (!dropped || !isPage(*dropped)) return {filled_, empty_};
        if (pageOf(*dropped, reader).filled) return {filled_ - 1, empty_};
        return {filled_, empty_ - 1};
    }

private:
    DWFResourceContainer listed_;
    std::pmr::vector<Page> pages_;
    std::size_t filled_ = 0;
    std::size_t empty_ = 0;
};

/// Where a section's pages stand in the list.
struct SectionPages {
    DWFSection* section;
    const DWFResource* descriptor;
    const Description* description;
    std::size_t filled = 0;
    std::size_t empty = 0;
};

/// The name under which the archive would look the descriptor up; nothing where it cannot.
std::optional<std::string> memberName(const DWFResource& descriptor) {
    try {
        return DWFCore::DWFZipFileIndex::lookupName(descriptor.href());
    } catch (const DWFCore::DWFOverflowException&) {
        return std::nullopt;
    }
}

/// A descriptor read once for each kind of section that names it: the kind reads it, and types that
/// differ only in their maker share one. Sections share a reading only where the archive would look
/// up one member for each; a section whose name it cannot look up reads its own.
class Descriptions {
public:
    Descriptions(DWFPackageReader& reader, TrackedMemory& memory)
        : reader_(reader), memory_(memory), read_(&memory), alone_(&memory) {}

    /// The descriptor that `section` reads, and what it lists; nothing counted yet.
    SectionPages of(DWFSection& section) {
        const std::vector<DWFResource*> descriptors =
            section.findResourcesByRole(DWFModel::ResourceRole::kDescriptor);
        if (descriptors.empty()) refuse();  // Such a section is unusable.
        const DWFResource& descriptor = *descriptors.front();

        const std::optional<std::string> name = memberName(descriptor);
        if (!name) {
            const Description& alone = memory_.book([&]() -> auto& {
                return alone_.emplace_back(section, reader_, memory_);
            });
            return {&section, &descriptor, &alone};
        }
        const Key key{std::type_index(typeid(section)), std::pmr::string(*name)};
        const auto read =
            memory_.book([&] { return read_.try_emplace(key, section, reader_, memory_).first; });
        return {&section, &descriptor, &read->second};
    }

private:
    using Key = std::pair<std::type_index, std::pmr::string>;

    DWFPackageReader& reader_;
    TrackedMemory& memory_;
    std::pmr::map<Key, Description> read_;
    std::pmr::list<Description> alone_;
};

/// The pages, counted section by section. A section's own pages come before those its descriptor
/// lists, within each MIME type. The resources live as long as the manifest.
class PageWalk {
public:
    PageWalk(DWFPackageReader& reader, DWFModel::DWFManifest& manifest, TrackedMemory& memory);

    std::size_t filled() const { return filled_; }
    std::size_t empty() const { return empty_; }

    /// The page that is the `index`th of those with bytes, counted from 0.
    DWFResource& filledPage(std::size_t index) const;

private:
    DWFPackageReader& reader_;
    Descriptions descriptions_;
    std::pmr::vector<SectionPages> sections_;
    std::size_t filled_ = 0;
    std::size_t empty_ = 0;
};

PageWalk::PageWalk(DWFPackageReader& reader, DWFModel::DWFManifest& manifest, TrackedMemory& memory)
    : reader_(reader), descriptions_(reader, memory), sections_(&memory) {
    const auto sections = noted(manifest.getSections());
    if (!sections) throw HostFailure{HostResult::OutOfMemory};
    for (; sections->valid(); sections->next()) {
        DWFSection& section = *sections->get();
        SectionPages pages = descriptions_.of(section);
        std::tie(pages.filled, pages.empty) = pages.description->counts(*pages.descriptor, reader);
        forEachPage(section, [&](DWFResource& resource) {
            if (!pages.description->leaves(resource, *pages.descriptor)) return;
            ++(pageOf(resource, reader).filled ? pages.filled : pages.empty);
        });
        memory.book([&] { sections_.push_back(pages); });
        filled_ += pages.filled;
        empty_ += pages.empty;
    }
}

DWFResource& PageWalk::filledPage(std::size_t index) const {
    auto holder = sections_.begin();
    for (; holder != sections_.end() && index >= holder->filled; ++holder) index -= holder->filled;
    if (holder == sections_.end()) refuse();  // The walk counted more pages than there are.
    const Description& description = *holder->description;
    const DWFResource& descriptor = *holder->descriptor;

    // The two runs of pages, each in the order of the MIME types, merged.
    std::span<const Page> listed = description.pages();
    DWFResource* found = nullptr;
    const auto take = [&](const Page& page) {
        if (page.filled && index-- == 0) found = page.resource;
        return found != nullptr;
    };
    const auto takeListedBefore = [&](const DWFCore::DWFString* mime) {
        for (; !listed.empty() && (!mime || listed.front().resource->mime() < *mime);
             listed = listed.subspan(1)) {
            if (Description::keeps(listed.front(), descriptor) && take(listed.front())) return true;
        }
        return false;
    };
    const auto own = noted(holder->section->getResourcesByMIME());
    if (!own) throw HostFailure{HostResult::OutOfMemory};
    for (; own->valid(); own->next()) {
        DWFResource& resource = *own->value();
        if (takeListedBefore(&resource.mime())) return *found;
        if (isPage(resource) && description.leaves(resource, descriptor) &&
            take(pageOf(resource, reader_)))
            return *found;
    }
    if (takeListedBefore(nullptr)) return *found;
    refuse();
}

/// The size that the archive claims is not asked: the page grows as bytes come. Memory that runs
/// out throws `std::bad_alloc`.
void readPage(DWFInputStream& stream, DwfResourceList::Page& page, TrackedMemory& memory) {
    Block block;
    while (stream.available() > 0) {
        const std::size_t count = stream.read(block.data(), block.size());
        if (count == 0) return;
        memory.book([&] { page.append(block.data(), count); });
    }
}

}  // namespace

DwfResourceList::DwfResourceList(HostFile package, std::int32_t wanted) {
    const HostResult result = guarded([&] {
        try {
            // The copy lasts as long as this handle on it.
            const auto temporary = platform::createTemporaryFile(u"DWF");
            if (!temporary) refuse();

            fltCopyToTempFile(package, *temporary->file);
            fltCollectW2dResources(temporary->name, wanted);
        } catch (const DWFCore::DWFMemoryException&) {
            throw HostFailure{HostResult::OutOfMemory};
        }
    });
    // Memory that ran out says nothing of the package.
    if (result == HostResult::OutOfMemory) throw HostFailure{result};
    if (result != HostResult::Success) refuse();
}

void DwfResourceList::fltCollectW2dResources(const std::u16string& name, std::int32_t wanted) {
    DWFModel::DWFPackageReader reader{DWFCore::DWFFile(name)};
    DWFModel::DWFPackageReader::PackageInfo info;
    reader.getPackageInfo(info);
    if (info.type != DWFModel::DWFPackageReader::PackageType::Package) refuse();

    const PageWalk walk(reader, reader.getManifest(), memory_);
    const std::size_t count = walk.filled() + walk.empty();
    if (count > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) refuse();
    count_ = static_cast<std::int32_t>(count);
    number_ = std::clamp(wanted, 1, pageCount());

    const auto index = static_cast<std::size_t>(number_ - 1);
    if (index >= walk.filled()) return;
    // Read once, so a copy in the cache would only take room in the temporary directory.
    const auto stream = noted(walk.filledPage(index).getInputStream(false));
    if (stream && stream->available() > 0) readPage(*stream, page_, memory_);
}
