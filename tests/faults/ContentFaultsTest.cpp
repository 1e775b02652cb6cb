/*
 * Makes allocations fail one at a time while content definitions and presentations are read, then
 * asks the same section again and expects complete results. In both tests the work uses a package
 * opened beforehand, reached through a pointer to its section. After a run the callback repeats
 * the reading on that same section, compares the outcome with fixed values, and opens a new
 * package, so that the next run starts with nothing loaded.
 */
#include <string>

#include <gtest/gtest.h>

#include "dwf/package/content/ObjectDefinition.h"
#include "dwf/presentation/ContentPresentationResource.h"
#include "support/allocation_faults.h"
#include "support/content.h"
#include "support/open_package.h"
#include "support/sample_documents.h"
#include "support/streams.h"
#include "support/xml.h"

namespace DWFModel {
namespace {

using namespace support;

// Every kind of link, and ids that come twice.
const std::string kContent =
    "<Content><Classes><Class id='c' classRefs='c' refs='n'><Properties id='n' refs='n'>" +
    property("p", "inherited") +
    "</Properties></Class></Classes><Features><Feature id='f' classRefs='c'/></Features>"
    "<Entities><Entity id='e' entityRefs='e' classRefs='c' featureRefs='f'/></Entities>"
    "<Objects><Object id='o' entityRef='e'><Object id='o' entityRef='e' featureRefs='f'/></Object>"
    "</Objects><Groups><Group id='g' contentElementRefs='h o'/><Group id='h'/></Groups></Content>";

// Has to stay below kContent, which it copies: objects of one file are initialised in the order of
// their definitions.
const SamplePackage kPackage{
    .sections = {{"page",
                  {{"instances.xml",
                    "<SectionContent><Instances><Instance id='1' renderableRef='f'/>"
                    "<Instance id='2' renderableRef='o'/></Instances></SectionContent>",
                    "text/xml", "content definition", "Resource", "objectId='r' contentIds='main'"},
                   {"objects.xml",
                    "<ObjectDefinition><Properties id='s' refs='t'><Property/></Properties>"
                    "<Instances><Instance id='i'/><Instance id='i' children='a'/></Instances>"
                    "</ObjectDefinition>",
                    "text/xml", "object definition", "Resource"}}}},
    .elements = "<Contents><Content contentId='main'/></Contents>",
    .others = {{"main.content.xml", kContent}}};

TEST(OutOfMemory, ReadingAContentLeavesNothingThatSpoilsTheNextAttempt) {
    const Bytes bytes = kPackage.bytes();
    std::unique_ptr<OpenPackage> package;
    DWFSection* page = nullptr;
    // The section belongs to the package, so the pointer is fetched again whenever the package is
    // replaced. The descriptor is read here, outside the work whose allocations fail.
    const auto open = [&] {
        package = std::make_unique<OpenPackage>(bytes);
        page = &package->section(u"page");
        page->readDescriptor();
    };
    open();

    failEachAllocation(
        [&] {
            page->getContentDefinitions();
            page->getObjectDefinition();
        },
        [&](const FaultyRun& run) {
            const DWFContent& content = *page->getContentDefinitions()->get();
            // An ASSERT, because the lookup of "2" below is dereferenced. It leaves only this
            // callback, and then open() is skipped too.
            ASSERT_EQ(idsOf(content.resourceInstances(u"r")), "1 2") << run.number;
            const DWFRenderable& object = *content.instances().lookup(u"2")->renderable();
            // Object o has no property itself: its entity e names class c, whose Properties hold
            // "inherited". Group g lists "h o", hence the "g" below.
            EXPECT_EQ(valuesOf(object.getAllProperties(false)), "inherited") << run.number;
            EXPECT_EQ(idsOf(content.groupsOf(object)), "g") << run.number;
            open();
        });
}

TEST(OutOfMemory, ReadingAndWritingPresentationsLeavesNothingThatSpoilsTheNextAttempt) {
    const Bytes bytes = packageOfEverything().bytes();
    std::unique_ptr<OpenPackage> package;
    DWFSection* page = nullptr;
    const auto open = [&] {
        package = std::make_unique<OpenPackage>(bytes);
        page = &package->section(u"page");
        page->readDescriptor();
    };
    const auto loadAndWrite = [&] {
        page->loadContentPresentations();
        return page->findResourceByObjectID(u"views")->getInputStream(false);
    };
    open();

    failEachAllocation(loadAndWrite, [&](const FaultyRun& run) {
        // Presentations that a failed run had partly loaded must not appear twice or be missing
        // here.
        EXPECT_EQ(readToEnd(*loadAndWrite()), kSamplePresentations) << run.number;
        open();
    });
}

}  // namespace
}  // namespace DWFModel
