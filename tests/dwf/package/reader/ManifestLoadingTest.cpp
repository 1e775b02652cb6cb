/*
 * Loads manifests from sample packages and checks when the package reader parses, what it keeps
 * and what it does after a failure. The manifest is parsed on the first request and the same
 * object is returned afterwards, so a filter given later sees nothing. A failing stream makes the
 * reader start over with a new manifest, whereas malformed XML leaves the part that was already
 * read. Most checks go through drawingsOf, which walks from the manifest through the section
 * descriptors to the bytes of the drawings.
 */
#include <gmock/gmock.h>

#include "dwf/package/EPlotSection.h"
#include "dwf/package/SectionBuilder.h"
#include "support/engine_failure.h"
#include "support/open_package.h"
#include "support/streams.h"
#include "support/xml.h"

namespace DWFModel {
namespace {

using namespace DWFCore;
using support::failureOf;
using support::OpenPackage;
using support::packageOfPages;
using testing::ElementsAre;

/// The drawing of every page, found as the filter finds it.
std::vector<std::string> drawingsOf(DWFPackageReader& reader) {
    std::vector<std::string> drawings;
    for (DWFSection* section : reader.getManifest().getSections()) {
        section->readDescriptor();
        for (const auto& [mime, resource] : section->getResourcesByMIME()) {
            if (mime == u"application/x-w2d") {
                drawings.push_back(support::readToEnd(*resource->getInputStream(false)));
            }
        }
    }
    return drawings;
}

// Counts every section offered and drops page1 by returning null, so that a test can see both
// whether a filter was asked and whether its answer took effect.
struct SectionCounter : DWFManifestReader {
    using DWFManifestReader::DWFManifestReader;

    std::unique_ptr<DWFSection> provideSection(std::unique_ptr<DWFSection> section) override {
        ++count;
        // The explicit move is needed because a parameter named inside a conditional expression is
        // not moved from implicitly, and a unique_ptr cannot be copied.
        return section->name() == u"page1" ? nullptr : std::move(section);
    }

    int count = 0;
};

/// While `failing`, a member gives its first block and then throws.
struct FlakyReader : DWFPackageReader {
    struct Stream : DWFBufferInputStream {
        // The buffer of its own is empty; the bytes come from the member that extract chains to
        // it.
        Stream() : DWFBufferInputStream(nullptr, 0) {}

        std::size_t read(void* buffer, std::size_t bytes) override {
            // exchange returns the old value while setting the new one: false on the first read,
            // which goes through, and true on later reads, which throw.
            if (std::exchange(started, true)) throw DWFIOException(u"Unplugged");
            return DWFBufferInputStream::read(buffer, bytes);
        }

        bool started = false;
    };

    using DWFPackageReader::DWFPackageReader;

    std::unique_ptr<DWFInputStream> extract(const DWFString& archive, bool cache) override {
        auto member = DWFPackageReader::extract(archive, cache);
        if (!failing) return member;
        auto stream = std::make_unique<Stream>();
        stream->setChainedStream(std::move(member));
        return stream;
    }

    bool failing = true;
};

TEST(ManifestLoading, FindsThePagesOfAZippedPackageWhateverItsSeparatorAndMaker) {
    for (const auto& [separator, maker] : {std::pair{'\\', "zorurada"}, {'/', "example"}}) {
        support::SamplePackage sample = packageOfPages({"first", "second"});
        sample.sections[0].resources.push_back({"overlay.w2d", "overlay"});
        // The logo belongs to a global section and must not show up among the drawings of the
        // pages.
        sample.sections.push_back({"all", {{"logo.w2d", "logo"}}, "ePlotGlobal"});
        sample.separator = separator;
        sample.maker = maker;

        const support::PackageFile package = sample.zipped();
        DWFPackageReader reader(package.file());
        EXPECT_THAT(drawingsOf(reader), ElementsAre("first", "overlay", "second")) << maker;
        // A second walk reads the descriptors again on the same manifest and must not list a
        // drawing twice.
        EXPECT_THAT(drawingsOf(reader), ElementsAre("first", "overlay", "second")) << maker;
    }
}

TEST(ManifestLoading, ReadsOnceThroughTheFirstFilterAndApartFromACallersReader) {
    OpenPackage package(packageOfPages({"first", "second"}));
    SectionCounter own(&package.reader());
    SectionCounter first;
    SectionCounter second;

    package.reader().getManifest(own);
    const DWFManifest& manifest = package.reader().getManifest(&first);
    EXPECT_EQ(&package.reader().getManifest(&second), &manifest);
    // The caller's own reader saw both sections without filling the package's manifest, so the
    // first filter saw both again. The second came too late and counted none.
    EXPECT_THAT((std::array{own.count, first.count, second.count}), ElementsAre(2, 2, 0));
    // The first filter dropped page1, and the manifest that was kept reflects that.
    EXPECT_THAT(drawingsOf(package.reader()), ElementsAre("second"));
}

TEST(ManifestLoading, BuildsSectionsWithThePackageReadersFactories) {
    OpenPackage package(packageOfPages({"first"}));
    package.reader().getSectionBuilder()->addFactory(
        std::make_unique<DWFSection::Factory>(DWFEPlotSection::kType));
    // The added factory makes a plain DWFSection for the ePlot type, so the cast yields null. Had
    // another factory been used for that type, the section could be a DWFEPlotSection.
    EXPECT_EQ(dynamic_cast<DWFEPlotSection*>(&package.section(u"page1")), nullptr);
}

TEST(ManifestLoading, KeepsWhatCameBeforeMalformedXML) {
    support::SamplePackage sample;
    sample.elements = "<Sections><Section name='kept'/>\n<a></b></Sections>";
    OpenPackage package(sample);
    EXPECT_EQ(failureOf([&] { package.manifest(); }), "DWFIOException: mismatched tag [line: 2]");
    // The error is reported once. The next call returns the partial manifest and does not parse or
    // throw again.
    EXPECT_NE(package.manifest().findSectionByName(u"kept"), nullptr);
}

TEST(ManifestLoading, FailsEveryTimeWithoutAManifest) {
    OpenPackage package(support::zipArchive({{"other.xml", "<Manifest/>"}}, "(DWF V06.00)"));
    // The second attempt shows that a failed lookup does not leave an empty manifest behind.
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_EQ(failureOf([&] { package.manifest(); }),
                  "DWFDoesNotExistException: Requested archive not found in DWF package");
    }
}

TEST(ManifestLoading, StartsAnewAfterItsStreamFailed) {
    const std::vector<std::string> drawings(100, "page");  // A manifest of more than one block.
    const support::Bytes bytes = packageOfPages(drawings).bytes();
    DWFBufferInputStream stream(bytes);
    FlakyReader reader(stream);

    EXPECT_EQ(failureOf([&] { reader.getManifest(); }), "DWFIOException: Unplugged");
    reader.failing = false;
    // All 100 pages appear exactly once, so nothing from the block read before the failure was
    // kept.
    EXPECT_EQ(drawingsOf(reader), drawings);

    // A manifest that was handed out is replaced, and outlives even a read into itself.
    DWFManifest& held = reader.getManifest();
    reader.failing = true;
    EXPECT_EQ(failureOf([&] { reader.getManifest(held); }), "DWFIOException: Unplugged");
    reader.failing = false;
    // The addresses can be compared because held still exists. If it had been freed, the new
    // manifest might have been given the same address.
    EXPECT_NE(&reader.getManifest(), &held);
    EXPECT_EQ(drawingsOf(reader), drawings);
    EXPECT_EQ(held.version(), 6.0);
}

}  // namespace
}  // namespace DWFModel
