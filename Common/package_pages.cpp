#include "Common/package_pages.h"

#include <array>
#include <string>

#include "Common/kernel_handles.h"
#include "dwf/package/Manifest.h"
#include "dwf/package/reader/PackageReader.h"
#include "dwfcore/Exception.h"
#include "platform/ascii.h"
#include "platform/files.h"

namespace {

using DWFCore::DWFInputStream;
using DWFModel::DWFResource;
using DWFModel::DWFSection;

using Block = std::array<char, 32 * 1024>;
using Pages = std::pmr::vector<DwfResourceList::Page>;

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

void readDescriptor(DWFSection& section) {
    try {
        section.readDescriptor();
    } catch (const DWFCore::DWFIOException&) {
        // The section serves as far as it was read.
    }
}

template <class Visit>
void forEachPage(DWFModel::DWFManifest& manifest, Visit visit) {
    const auto sections = noted(manifest.getSections());
    if (!sections) throw HostFailure{HostResult::OutOfMemory};
    for (; sections->valid(); sections->next()) {
        DWFSection& section = *sections->get();
        readDescriptor(section);

        const auto resources = noted(section.getResourcesByMIME());
        if (!resources) throw HostFailure{HostResult::OutOfMemory};
        for (; resources->valid(); resources->next()) {
            if (isPage(*resources->value())) visit(*resources->value());
        }
    }
}

/// The size that the archive claims is not asked: the page grows as bytes come. False when there
/// was no room for it, which leaves it empty.
bool readPage(DWFInputStream& stream, DwfResourceList::Page& page) {
    Block block;
    while (stream.available() > 0) {
        const std::size_t count = stream.read(block.data(), block.size());
        if (count == 0) return true;
        try {
            page.append(block.data(), count);
        } catch (const std::bad_alloc&) {
            // A page that is too large does not keep the others from loading.
            DwfResourceList::Page(page.get_allocator()).swap(page);
            return false;
        }
    }
    return true;
}

void fltCollectW2dResources(const std::u16string& name, Pages& pages,
                            std::pmr::vector<bool>& starved) {
    DWFModel::DWFPackageReader reader{DWFCore::DWFFile(name)};
    DWFModel::DWFPackageReader::PackageInfo info;
    reader.getPackageInfo(info);
    if (info.type != DWFModel::DWFPackageReader::PackageType::Package) refuse();
    DWFModel::DWFManifest& manifest = reader.getManifest();

    std::size_t count = 0;
    forEachPage(manifest, [&](DWFResource&) { ++count; });
    pages.resize(count);
    starved.resize(count);

    std::size_t next = 0;
    forEachPage(manifest, [&](DWFResource& resource) {
        if (next == pages.size()) return;
        const auto stream = noted(resource.getInputStream(true));
        if (!stream || stream->available() == 0) return;
        starved[next] = !readPage(*stream, pages[next]);
        ++next;
    });
}

}  // namespace

DwfResourceList::DwfResourceList(HostFile package) {
    const HostResult result = guarded([&] {
        try {
            // The copy lasts as long as this handle on it.
            const auto temporary = platform::createTemporaryFile(u"DWF");
            if (!temporary) refuse();

            fltCopyToTempFile(package, temporary->name);
            fltCollectW2dResources(temporary->name, pages_, starved_);
        } catch (const DWFCore::DWFMemoryException&) {
            throw HostFailure{HostResult::OutOfMemory};
        }
    });
    // Memory that ran out says nothing of the package.
    if (result == HostResult::OutOfMemory) throw HostFailure{result};
    if (result != HostResult::Success) refuse();
}
