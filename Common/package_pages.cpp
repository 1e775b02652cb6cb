#include "Common/package_pages.h"

#include <array>
#include <string>

#include "Common/kernel_handles.h"
#include "dwf/package/Manifest.h"
#include "dwf/package/reader/PackageReader.h"
#include "platform/ascii.h"
#include "platform/files.h"
#include "platform/finally.h"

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
    if (!sections) refuse();
    for (; sections->valid(); sections->next()) {
        DWFSection& section = *sections->get();
        readDescriptor(section);

        const auto resources = noted(section.getResourcesByMIME());
        if (!resources) refuse();
        for (; resources->valid(); resources->next()) {
            if (isPage(*resources->value())) visit(*resources->value());
        }
    }
}

/// The size that the archive claims is not asked: the page grows as bytes come.
void readPage(DWFInputStream& stream, DwfResourceList::Page& page, TrackedMemory& memory) {
    Block block;
    while (stream.available() > 0) {
        const std::size_t count = stream.read(block.data(), block.size());
        if (count == 0) return;
        try {
            memory.book([&] { page.append(block.data(), count); });
        } catch (const std::bad_alloc&) {
            // A page that is too large does not keep the others from loading.
            DwfResourceList::Page(page.get_allocator()).swap(page);
            return;
        }
    }
}

void fltCollectW2dResources(const std::u16string& name, Pages& pages, TrackedMemory& memory) {
    DWFModel::DWFPackageReader reader{DWFCore::DWFFile(name)};
    DWFModel::DWFPackageReader::PackageInfo info;
    reader.getPackageInfo(info);
    if (info.type != DWFModel::DWFPackageReader::PackageType::Package) refuse();
    DWFModel::DWFManifest& manifest = reader.getManifest();

    std::size_t count = 0;
    forEachPage(manifest, [&](DWFResource&) { ++count; });
    memory.book([&] { pages.resize(count); });

    auto next = pages.begin();
    forEachPage(manifest, [&](DWFResource& resource) {
        if (next == pages.end()) return;
        const auto stream = noted(resource.getInputStream(true));
        if (stream && stream->available() > 0) readPage(*stream, *next++, memory);
    });
}

}  // namespace

DwfResourceList::DwfResourceList(HostFile package) {
    const HostResult result = guarded([&] {
        auto temporary = platform::createTemporaryFile(u"DWF");
        if (!temporary) refuse();
        const platform::Finally removeCopy([&] { platform::removeFile(temporary->name); });
        temporary->file.reset();

        fltCopyToTempFile(package, temporary->name);
        fltCollectW2dResources(temporary->name, pages_, memory_);
    });
    if (result != HostResult::Success) refuse();
}
