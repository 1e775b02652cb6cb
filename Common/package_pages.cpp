#include "Common/package_pages.h"

#include <array>
#include <limits>
#include <string>
#include <unordered_set>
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
using DWFModel::DWFResource;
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

void fltCopyToTempFile(HostFile source, const std::u16string& name) {
    std::ptrdiff_t remaining = rkSeekFile(source, 0, SeekOrigin::End);
    if (remaining < 0 || rkSeekFile(source, 0, SeekOrigin::Start) != 0) refuse();

    OpenFile copy(name.c_str(), kOpenBinary | kOpenReadWrite | kOpenCreate | kOpenTruncate,
                  FilePermission::Write);
    Block block;
    while (remaining > 0) {
        const std::ptrdiff_t wanted = std::min(remaining, std::ssize(block));
        const auto size = static_cast<std::size_t>(wanted);
        if (rkReadFile(source, block.data(), size) != wanted || !copy.write(block.data(), size))
            refuse();
        remaining -= wanted;
    }
    if (!copy.close()) refuse();
}

bool isPage(const DWFResource& resource) {
    constexpr std::u16string_view kW2dType = u"application/x-w2d";
    return resource.mime().empty() ||
           platform::equalIgnoringAsciiCase(resource.mime().view(), kW2dType);
}

/// Each member holds one section's descriptor: read for several sections, a small file could cost
/// as much as a large one. The names are compared as the archive compares them.
class DescriptorsRead {
public:
    explicit DescriptorsRead(TrackedMemory& memory) : memory_(memory), names_(&memory) {}

    void add(DWFSection& section) {
        const std::vector<DWFResource*> descriptors =
            section.findResourcesByRole(DWFModel::ResourceRole::kDescriptor);
        if (descriptors.empty()) return;  // Reading it says why the section is unusable.
        const std::string name =
            DWFCore::DWFZipFileIndex::normalize(descriptors.front()->href().toUTF8());
        if (!memory_.book([&] { return names_.emplace(name).second; })) refuse();
    }

private:
    TrackedMemory& memory_;
    std::pmr::unordered_set<std::pmr::string> names_;
};

void readDescriptor(DWFSection& section) {
    try {
        section.readDescriptor();
    } catch (const DWFCore::DWFIOException&) {
        // The section serves as far as it was read.
    }
}

/// The pages that have bytes, in order. The resources live as long as the manifest.
struct PageWalk {
    explicit PageWalk(TrackedMemory& memory) : filled(&memory) {}

    std::pmr::vector<DWFResource*> filled;
    std::size_t empty = 0;
};

PageWalk walkPages(DWFModel::DWFPackageReader& reader, DWFModel::DWFManifest& manifest,
                   TrackedMemory& memory) {
    PageWalk walk(memory);
    DescriptorsRead descriptors(memory);
    const auto sections = noted(manifest.getSections());
    if (!sections) throw HostFailure{HostResult::OutOfMemory};
    for (; sections->valid(); sections->next()) {
        DWFSection& section = *sections->get();
        descriptors.add(section);
        readDescriptor(section);

        const auto resources = noted(section.getResourcesByMIME());
        if (!resources) throw HostFailure{HostResult::OutOfMemory};
        for (; resources->valid(); resources->next()) {
            DWFResource& resource = *resources->value();
            if (!isPage(resource)) continue;
            if (reader.memberSize(resource.href()) > 0) {
                memory.book([&] { walk.filled.push_back(&resource); });
            } else {
                ++walk.empty;
            }
        }
    }
    return walk;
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

            fltCopyToTempFile(package, temporary->name);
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

    const PageWalk walk = walkPages(reader, reader.getManifest(), memory_);
    const std::size_t count = walk.filled.size() + walk.empty;
    if (count > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) refuse();
    count_ = static_cast<std::int32_t>(count);
    number_ = std::clamp(wanted, 1, pageCount());

    const auto index = static_cast<std::size_t>(number_ - 1);
    if (index >= walk.filled.size()) return;
    // Read once, so a copy in the cache would only take room in the temporary directory.
    const auto stream = noted(walk.filled[index]->getInputStream(false));
    if (stream && stream->available() > 0) readPage(*stream, page_, memory_);
}
