// The pages of a package, with the filter linked in: collecting them, loading one, and loading one
// of packages made so that a small file names the same bytes many times.

#include <cstdio>

#include <zlib.h>

#include "Common/kernel_handles.h"
#include "Common/package_pages.h"
#include "bench/once.h"
#include "bench/streams.h"
#include "dwffilter/filter.h"
#include "support/drawing.h"
#include "support/sample_package.h"
#include "support/scratch_directory.h"
#include "support/zip_archive.h"

namespace {

using namespace bench;
using support::Packing;
using support::ZipMember;

OpenFile opened(const std::filesystem::path& path) {
    return {path.u16string().c_str(), kOpenBinary | kOpenReadOnly, FilePermission::Read};
}

// `call` holds only pointers to the locals above it, and these and the open file last until
// `fltInfo` returns. The result is handed back unjudged, since `info` demands success while
// `measuring` may expect a refusal.
HostResult infoResult(const std::filesystem::path& path, std::int32_t page) {
    const OpenFile file = opened(path);
    support::Drawing drawing;
    FileInformation information{};
    LoadOptions options{};
    options.page = page;
    InfoCall call{};
    call.file = file.handle();
    call.information = &information;
    call.options = &options;
    call.drawing = &drawing;
    return fltInfo(&call);
}

/// `fltInfo` on page `page`.
void info(const std::filesystem::path& path, std::int32_t page) {
    if (infoResult(path, page) != HostResult::Success) throw std::runtime_error("fltInfo failed");
}

void collect(const std::filesystem::path& path) {
    const OpenFile file = opened(path);
    // `DoNotOptimize` uses the page count, so the compiler cannot drop the collecting as work
    // without a result.
    benchmark::DoNotOptimize(DwfResourceList(file.handle(), 1).pageCount());
}

// --- The package benchmark: 200 pages of 2,000 polylines each.

support::SamplePackage pagesOf(int pages) {
    // `false` leaves the stream itself uncompressed, so the deflating in
    // `inflatingWhatPageOneReads` works on plain data.
    const std::string page = support::asText(streamWith(polylines(2000), false));
    return support::packageOfPages(std::vector(static_cast<std::size_t>(pages), page));
}

auto package(int pages) {
    return once([=] { return pagesOf(pages).bytes(); });
}

Work calling(void (*call)(const std::filesystem::path&, std::int32_t), std::int32_t page,
             std::function<Bytes()> makeFile) {
    // Making and writing the file come before the loop over `state`, so they are not timed.
    // `directory` outlives the loop, and with it the file that each iteration opens anew.
    return [=](benchmark::State& state) {
        const support::ScratchDirectory directory;
        const auto path = directory.write("drawing.dwf", makeFile());
        for (auto _ : state) call(path, page);
    };
}

Work collecting(std::function<Bytes()> makeFile) {
    return [=](benchmark::State& state) {
        const support::ScratchDirectory directory;
        const auto path = directory.write("drawing.dwf", makeFile());
        for (auto _ : state) collect(path);
    };
}

/// zlib's inflate of the members that reading page 1 reads: the manifest, every descriptor and the
/// page.
Work inflatingWhatPageOneReads(int pages) {
    return [=](benchmark::State& state) {
        std::vector<Bytes> deflated;
        for (const auto& [name, content] : pagesOf(pages).members()) {
            // The whole name is compared, so a page such as `page10/page.w2d` is left out although
            // it also begins with `page1`.
            const bool read = !name.ends_with(".w2d") || name == "page1/page.w2d";
            if (read) deflated.push_back(support::rawDeflate(support::Piece(content).run));
        }
        // Each member has to fit here whole, because `Z_FINISH` asks for all the output in one
        // call: with more than 1,048,576 bytes to write, `inflate` would not return `Z_STREAM_END`
        // and the benchmark would report an error.
        Bytes buffer(1 << 20);
        for (auto _ : state) {
            for (Bytes& member : deflated) {
                z_stream zlib{};
                // Negative window bits select raw deflate data, without the zlib header and
                // checksum.
                inflateInit2(&zlib, -MAX_WBITS);
                zlib.next_in = member.data();
                zlib.avail_in = static_cast<uInt>(member.size());
                zlib.next_out = buffer.data();
                zlib.avail_out = static_cast<uInt>(buffer.size());
                if (inflate(&zlib, Z_FINISH) != Z_STREAM_END)
                    state.SkipWithError("zlib could not inflate");
                // Reached after a failure as well, so what `inflateInit2` allocated is freed for
                // each member.
                inflateEnd(&zlib);
            }
        }
    };
}

// Defined before `claims`, which copies it while being initialised: variables at namespace scope
// are initialised in the order in which the file defines them.
const auto twoHundredPages = package(200);

// The last claim sets 2,000 pages against 200. Work in proportion to the pages gives a ratio near
// 10, while work growing with their square would give one near 100.
const Ratio claims[] = {
    {"Package: collecting the pages of a 200-page package / inflate", 40,
     collecting(twoHundredPages), inflatingWhatPageOneReads(200)},
    {"Package: loading page 1 of it / inflate", 40, calling(info, 1, twoHundredPages),
     inflatingWhatPageOneReads(200)},
    {"Package: ten times the pages", 12, calling(info, 1, package(2000)),
     calling(info, 1, twoHundredPages)},
};

// --- Packages that name the same bytes many times.

constexpr const char* kEPlot = "com.zorurada.dwf.ePlot";

// What one section of a manifest refers to. `type` comes last and has a default, so two values are
// enough for an ePlot section and a third replaces the type.
struct Named {
    std::string descriptor;
    std::string page;
    std::string type = kEPlot;
};

/// A manifest of `count` sections, each listing the descriptor and the page that `naming` gives it.
std::string manifestOf(int count, const std::function<Named(int)>& naming) {
    std::string sections;
    for (int section = 0; section < count; ++section) {
        const Named named = naming(section);
        // The strings go into single-quoted attributes as they are, so they must not contain a
        // quote, `<` or `&`. Section 2 gets the name `s2`, which keeps the names distinct even
        // where the hrefs are the same.
        sections += "<dwf:Section type='" + named.type + "' name='s" + std::to_string(section) +
                    "'><dwf:Toc><dwf:Resource role='descriptor' mime='text/xml' href='" +
                    named.descriptor + "'/><dwf:Resource mime='application/x-w2d' href='" +
                    named.page + "'/></dwf:Toc></dwf:Section>";
    }
    return "<dwf:Manifest xmlns:dwf='DWF-Manifest:6.0' version='6.0'><dwf:Sections>" + sections +
           "</dwf:Sections></dwf:Manifest>";
}

// `resources` is inserted as markup, without escaping; an empty string gives a page with an empty
// resource list.
std::string descriptorOf(const std::string& resources) {
    return "<ePlot:Page xmlns:ePlot='DWF-ePlot:1.2' version='1.2'><ePlot:Resources>" + resources +
           "</ePlot:Resources></ePlot:Page>";
}

/// A page of a megabyte, most of it blanks between two opcodes, which deflate makes small.
std::string pageOfAMegabyte() {
    const std::string start = "(W2D V06.01)(Layer 1 A) P 1 0,0";
    const std::string end = "(EndOfDWF)";
    // The padding is computed from the two ends, so the total is exactly 1,048,576 bytes: 31 of
    // `start`, 1,048,535 newlines and 10 of `end`.
    return start + std::string((1 << 20) - start.size() - end.size(), '\n') + end;
}

Bytes archived(std::vector<ZipMember> members, Packing packing) {
    // Overwrites whatever packing the members came with.
    for (ZipMember& member : members) member.packing = packing;
    return support::zipArchive(members, "(DWF V06.00)");
}

std::string descriptorName(int section) {
    return std::string("d").append(std::to_string(section));
}

/// Every section has a descriptor of its own and names the one page.
Bytes sectionsNamingOnePage(int count, Packing packing) {
    std::vector<ZipMember> members = {
        {"manifest.xml", manifestOf(count,
                                    [](int section) {
                                        return Named{descriptorName(section), "page.w2d"};
                                    })},
        {"page.w2d", pageOfAMegabyte()}};
    // Runs over the same sections as the manifest, so each reference has its member. A count of
    // 1,000 gives 1,002 members, and 1,000 references to a page that is there once.
    for (int section = 0; section < count; ++section)
        members.push_back({descriptorName(section), descriptorOf("")});
    return archived(members, packing);
}

/// Every section names one descriptor and one page, and where `ofMakers`, its type has a maker of
/// its own.
Bytes sectionsNamingOneDescriptor(int count, const std::string& descriptor, Packing packing,
                                  bool ofMakers = false) {
    const auto naming = [=](int section) {
        if (!ofMakers) return Named{"d", "page.w2d"};
        // Section 7 gets `com.maker7.dwf.ePlot`, so no two sections share a type although they
        // share the descriptor and the page.
        return Named{"d", "page.w2d", "com.maker" + std::to_string(section) + ".dwf.ePlot"};
    };
    return archived({{"manifest.xml", manifestOf(count, naming)},
                     {"d", descriptor},
                     {"page.w2d", pageOfAMegabyte()}},
                    packing);
}

/// One descriptor lists `count` members, which the central directory places on the same bytes.
Bytes entriesOnOneMember(int count) {
    std::string resources;
    // The positions matter: the descriptor at 1 is filled in after the loop, when `resources` is
    // complete, and the page at 2 is the one that `dataOf` refers to.
    std::vector<ZipMember> members = {
        {"manifest.xml", manifestOf(1,
                                    [](int) {
                                        return Named{"d", "p0000.w2d"};
                                    })},
        {"d", ""},
        {"p0000.w2d", pageOfAMegabyte(), Packing::Stored}};
    for (int entry = 0; entry < count; ++entry) {
        // Room for the longest name a 32-bit entry number can give: `p`, ten digits, `.w2d` and
        // the terminator make 16. Entry 0 gives `p0000.w2d`, the page that the manifest names.
        char name[16];
        std::snprintf(name, sizeof name, "p%04d.w2d", entry);
        resources += std::string("<ePlot:GraphicResource role='2d streaming graphics' href='") +
                     name + "'/>";
        // Entry 0 is the page already in the list, so only the later ones are added, with no
        // content of their own.
        if (entry > 0) members.push_back({.name = name, .content = "", .dataOf = 2});
    }
    members[1].content = descriptorOf(resources);
    // Not through `archived`, which would give all members one packing.
    return support::zipArchive(members, "(DWF V06.00)");
}

std::string emptyElements(int count) {
    std::string elements;
    // Four characters an element, so 75,000 make 300,000. Parsed anew for each of 3,000 sections,
    // they would come to 225 million elements.
    for (int element = 0; element < count; ++element) elements += "<e/>";
    return descriptorOf(elements);
}

// One costly package and what `fltInfo` must answer to it. `make` is a function, so the table
// itself holds no archives.
struct Hostile {
    const char* name;
    std::function<Bytes()> make;
    HostResult result;  ///< Of `fltInfo`.
};

/// Runs `measure` on `fltInfo` of the file, which must have the expected result.
double measuring(const Hostile& file, const Bytes& bytes,
                 double (*measure)(const std::function<void()>&)) {
    // The bytes are on disk before `measure` is called, so neither making nor writing them is part
    // of the measured work.
    const support::ScratchDirectory directory;
    const auto path = directory.write("drawing.dwf", bytes);
    return measure([&] {
        if (infoResult(path, 1) != file.result) throw std::runtime_error("unexpected result");
    });
}

constexpr auto kLoads = HostResult::Success;
constexpr auto kRefused = HostResult::NotDwf;

// Each case is cheap only for a reader that does not repeat its work for each reference: 3,000
// separate readings of a 1 MB page would come to about 3 GB.
const Hostile hostile[] = {
    {"1,000 sections naming one stored page of 1 MB",
     [] { return sectionsNamingOnePage(1000, Packing::Stored); }, kLoads},
    {"3,000 sections naming one deflated page of 1 MB",
     [] { return sectionsNamingOnePage(3000, Packing::Deflated); }, kLoads},
    {"3,000 sections naming one descriptor and one deflated page",
     [] { return sectionsNamingOneDescriptor(3000, descriptorOf(""), Packing::Deflated); }, kLoads},
    {"1,000 entries on one stored member of 1 MB", [] { return entriesOnOneMember(1000); },
     kRefused},
    {"3,000 sections naming one stored descriptor of 75,000 elements",
     [] { return sectionsNamingOneDescriptor(3000, emptyElements(75'000), Packing::Stored); },
     kLoads},
    {"3,000 sections naming one deflated descriptor of 75,000 elements",
     [] { return sectionsNamingOneDescriptor(3000, emptyElements(75'000), Packing::Deflated); },
     kLoads},
    {"3,000 sections of as many makers naming one deflated descriptor of 75,000 elements",
     [] {
         return sectionsNamingOneDescriptor(3000, emptyElements(75'000), Packing::Deflated, true);
     },
     kLoads},
};

// The lambda runs while this variable is initialised, and so after `hostile` above it; `true`
// merely gives it a value to return.
const bool registered = [] {
    for (const Hostile& file : hostile) {
        // Shared by the two limits of this package. Their lambdas copy `file` and `bytes`, so they
        // do not depend on the loop's variables.
        const auto bytes = once(file.make);
        const std::string name = file.name;
        // `bytes()` is evaluated as an argument, before `measuring` begins, which keeps the making
        // of the package out of the peak.
        Limit("Package: peak memory of " + name, 200, "MB",
              [=] { return measuring(file, bytes(), peakMegabytes); });
        Limit("Package: time of " + name, 5000, "ms",
              [=] { return measuring(file, bytes(), processorMilliseconds); });
    }
    return true;
}();

}  // namespace
