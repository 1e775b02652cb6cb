/*
 * Checks how a page hands out the content definitions and object definitions of its package.
 * packageWith builds the sample, pageOf opens its section and reads the descriptor, and the tests
 * then ask the section, which works on the contents of the manager it shares with the manifest.
 * CountingFilter stands in the path of the instances and records the resource id for each one, so
 * its text shows which resources were parsed and how often.
 */
#include <gmock/gmock.h>

#include "dwf/package/content/ObjectDefinition.h"
#include "support/content.h"
#include "support/engine_failure.h"
#include "support/open_package.h"
#include "support/sample_documents.h"

namespace DWFModel {
namespace {

using namespace support;
using testing::HasSubstr;

SampleResource contentDefinition(const std::string& name, const std::string& instances,
                                 const std::string& attributes = "contentIds='main'") {
    return documentResource(name, "content definition",
                            "<SectionContent version='7'>" + instances + "</SectionContent>",
                            attributes);
}

// The first entry gives only an href, from which the id main is taken; the entry with only the id
// a gets the href a.content.xml. The last entry repeats main with another href and is dropped, as
// the manifest written in the first test shows.
SamplePackage packageWith(std::vector<SampleResource> resources) {
    return {.sections = {{"page", std::move(resources)}},
            .elements =
                "<Contents><Content href='main.content.xml'/><Note/><Content contentId='a'/>"
                "<Content contentId='main' href='second.xml'/></Contents>",
            .others = {{"main.content.xml", kSampleContent}, {"a.content.xml", "<Content/>"}}};
}

// Expects a section named page. The descriptor is read first because the lookups by object id and
// content id rely on what it says about the resources.
DWFSection& pageOf(DWFPackageReader& reader) {
    DWFSection& page = *reader.getManifest().findSectionByName(u"page");
    page.readDescriptor();
    return page;
}

struct CountingFilter : DWFContentResourceReader {
    std::unique_ptr<DWFInstance> provideInstance(std::unique_ptr<DWFInstance> instance,
                                                 const DWFCore::DWFString&,
                                                 const DWFCore::DWFString& objectId) override {
        seen += objectId.toUTF8();
        return instance;
    }
    std::string seen;
};

TEST(SectionContent, ReadsTheContentOfAPackageOnDiskAndWritesItBack) {
    const PackageFile file = packageWith({contentDefinition("r", kSampleInstances)}).zipped();
    DWFPackageReader reader(file.file());
    DWFSection& page = pageOf(reader);
    DWFContentManager& manager = *reader.getManifest().contentManager();
    EXPECT_EQ(page.contentManager(), &manager);
    EXPECT_THAT(
        writtenXML(reader.getManifest(), XMLFlag::Manifest),
        HasSubstr(
            R"(<dwf:Contents><dwf:Content href="main.content.xml" contentId="main" mime="text/xml"/>)"
            R"(<dwf:Content href="a.content.xml" contentId="a" mime="text/xml"/>)"
            R"(</dwf:Contents><dwf:Sections>)"));

    DWFContent& content = *page.getContentDefinitions()->get();
    EXPECT_EQ(&content, manager.getContent());
    content.setInstancesResource(u"r");
    // The second round works on a content that was unloaded and read again, so unloading must lose
    // nothing. The renderable is looked up afresh each time because unload empties the instances.
    for (int round = 0; round < 2; ++round) {
        const DWFRenderable& bolt = *content.instances().lookup(u"i1")->renderable();
        EXPECT_EQ(valuesOf(bolt.getAllProperties(true)), "9 40 7.8");
        EXPECT_EQ(valuesOf(bolt.getAllProperties(false)), "9 7.8");

        const std::string written = writtenXML(content, XMLFlag::Content);
        EXPECT_EQ(written, kSampleContent);
        EXPECT_TRUE(isWellFormed(written));
        const std::string instances = writtenXML(content, XMLFlag::Instances);
        EXPECT_EQ(instances, kSampleInstances);
        EXPECT_TRUE(isWellFormed(instances));

        content.unload();
        EXPECT_TRUE(content.instances().empty());
        page.getContentDefinitions();
    }
}

TEST(SectionContent, ReadsEachResourceOnceAndLoadsOnlyWhenAsked) {
    OpenPackage package(packageWith({contentDefinition("y", kSampleInstances),
                                     contentDefinition("z", kSampleInstances),
                                     contentDefinition("x", "", "contentIds='a main'")}));
    DWFSection& page = pageOf(package.reader());
    CountingFilter filter;

    // A descriptor is no content definition and yields null. The next call yields null as well:
    // false forbids loading, and no content is loaded yet.
    EXPECT_FALSE(page.getContentDefinition(page.findResourcesByRole(ResourceRole::kDescriptor)[0]));
    EXPECT_FALSE(page.getContentDefinitions(&filter, false));
    EXPECT_TRUE(page.getContentDefinition(page.findResourceByObjectID(u"y"), &filter));
    // Reading y loaded the content main, so z, which belongs to the same content, is listed too
    // although loading is still forbidden. x joins with the next call, which may load.
    EXPECT_EQ(idsOf(page.getContentDefinitions(nullptr, false)), "main main");
    EXPECT_EQ(idsOf(page.getContentDefinitions(&filter)), "a main main");
    // Still only the two instances of y: z was already taken in by the call without a filter, so
    // it is not parsed again here.
    EXPECT_EQ(filter.seen, "yy");

    // An explicit read goes through resources that were read before: yy grows by two for y and two
    // for z.
    page.readContentDefinition(filter);
    EXPECT_EQ(filter.seen, "yyyyzz");
}

TEST(SectionContent, FailsEveryTimeOnAResourceThatCannotBeRead) {
    const struct {
        SampleResource resource;
        const char* message;
    } cases[] = {
        {contentDefinition("r", "", ""),
         "Could not determine the content ID associated with resource."},
        {contentDefinition("r", "", "contentIds='none'"),
         "No content found for the content resource."},
        {contentDefinition("r",
                           "<Instances><Instance renderableRef='bolt1'/><Instance/></Instances>"),
         "The renderable element for the instance could not be determined."},
    };
    for (const auto& [resource, message] : cases) {
        OpenPackage package(packageWith({resource}));
        DWFSection& page = pageOf(package.reader());
        // Both passes use the same page, so the second one shows that a failed read is not
        // remembered as done and gives the same message again.
        for (const bool filtered : {true, false}) {
            const auto filter = filtered ? std::make_unique<CountingFilter>() : nullptr;
            EXPECT_EQ(failureOf([&] { page.getContentDefinitions(filter.get()); }),
                      std::string("DWFUnexpectedException: ") + message);
        }
    }
}

TEST(SectionContent, OutlivesAContentManagerThatAnotherOwnerDeleted) {
    OpenPackage package(packageWith({contentDefinition("r", kSampleInstances)}));
    DWFSection& page = pageOf(package.reader());
    DWFCore::DWFOwner other;
    page.contentManager()->setOwner(other);
    delete page.contentManager();

    // Manifest and section both have to notice the deletion: the manifest returns null and writes
    // no content list, and the section reports missing content rather than following a dangling
    // pointer.
    EXPECT_FALSE(package.manifest().contentManager());
    EXPECT_THAT(writtenXML(package.manifest(), XMLFlag::Manifest), Not(HasSubstr("<dwf:Contents")));
    EXPECT_THAT(failureOf([&] { page.getContentDefinitions(); }), HasSubstr("No content found"));
}

TEST(SectionContent, ReadsTheObjectDefinitionsOfAPackageOnDiskAndWritesThemBack) {
    const PackageFile file =
        packageWith({documentResource("objects", "object definition",
                                      "<PageObjectDefinition version='1.2'><Objects>" +
                                          kDefinedObject + "</Objects></PageObjectDefinition>"),
                     documentResource("markup", "markup object definition",
                                      "<ObjectDefinition version='1.1'><Instances>" +
                                          kDefinedInstance + "</Instances></ObjectDefinition>")})
            .zipped();
    DWFPackageReader reader(file.file());
    DWFSection& page = pageOf(reader);

    // Without arguments the page gives one definition that holds the object from the first
    // resource and the instance from the second, under the version 1.2 of the first.
    const auto definition = page.getObjectDefinition();
    EXPECT_EQ(definition->version(), 1.2);
    constexpr XMLFlags kFlags = XMLFlag::Descriptor | XMLFlag::EPlot;
    const std::string object = writtenXML(*definition->findObject(u"door"), kFlags);
    const std::string instance = writtenXML(*definition->findInstance(u"door1"), kFlags);
    EXPECT_EQ(object, kDefinedObject);
    EXPECT_EQ(instance, kDefinedInstance);
    EXPECT_TRUE(isWellFormed(object) && isWellFormed(instance));

    struct Doubling : DWFObjectDefinitionReader {
        // Changes the version on its way into the definition: 1.1 becomes 2.2. Doubling is exact
        // in binary floating point, so the comparison for equality holds.
        double provideVersion(double version) override { return 2 * version; }
    } filter;
    const auto markup = page.getObjectDefinition(&filter, page.findResourceByObjectID(u"markup"));
    EXPECT_EQ(markup->version(), 2.2);
    EXPECT_TRUE(markup->objects().empty());
}

}  // namespace
}  // namespace DWFModel
