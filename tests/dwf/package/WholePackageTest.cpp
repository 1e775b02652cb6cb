/*
 * Runs one package with all kinds of section documents through reading and writing, so that the
 * parts are tested together. Both tests open the package from disk and read the page's descriptor
 * first; contents, object definitions and presentations are then loaded from the page and either
 * written back or linked with each other.
 */
#include <gmock/gmock.h>

#include "dwf/package/Manifest.h"
#include "dwf/package/content/ObjectDefinition.h"
#include "dwf/package/reader/PackageReader.h"
#include "dwf/presentation/ContentPresentationResource.h"
#include "support/content.h"
#include "support/sample_documents.h"
#include "support/streams.h"
#include "support/xml.h"

namespace DWFModel {
namespace {

using namespace support;

TEST(WholePackage, GivesBackEveryDocumentOfASection) {
    const PackageFile file = packageOfEverything().zipped();
    DWFPackageReader reader(file.file());
    DWFSection& page = *reader.getManifest().findSectionByName(u"page");
    page.readDescriptor();

    DWFContent& content = *page.getContentDefinitions()->get();
    content.setInstancesResource(u"instances");
    const auto definition = page.getObjectDefinition();
    page.loadContentPresentations();
    // The cast to a reference throws if the resource is of another class, so a wrong kind ends the
    // test here.
    auto& presentations =
        dynamic_cast<DWFContentPresentationResource&>(*page.findResourceByObjectID(u"views"));

    constexpr XMLFlags kOfAPage = XMLFlag::Descriptor | XMLFlag::EPlot;
    // All documents are produced before the first comparison. The presentations are taken from the
    // resource's stream, the others from the serializer.
    const std::pair<std::string, std::string> documents[] = {
        {writtenXML(content, XMLFlag::Content), kSampleContent},
        {writtenXML(content, XMLFlag::Instances), kSampleInstances},
        {writtenXML(*definition->findObject(u"door"), kOfAPage), kDefinedObject},
        {writtenXML(*definition->findInstance(u"door1"), kOfAPage), kDefinedInstance},
        {readToEnd(*presentations.getInputStream(false)), kSamplePresentations},
    };
    for (const auto& [written, original] : documents) {
        EXPECT_EQ(written, original);
        EXPECT_TRUE(isWellFormed(written));
    }
}

TEST(WholePackage, AReferenceNodeTellsItsResourceWhichContentItPointsInto) {
    const PackageFile file = packageOfEverything().zipped();
    DWFPackageReader reader(file.file());
    DWFSection& page = *reader.getManifest().findSectionByName(u"page");
    page.readDescriptor();
    page.loadContentPresentations();
    auto& presentations =
        dynamic_cast<DWFContentPresentationResource&>(*page.findResourceByObjectID(u"views"));

    DWFContent& content = *page.getContentDefinitions()->get();
    auto& node = dynamic_cast<DWFContentPresentationReferenceNode&>(*presentations.getNode(u"f"));
    // Pointing the node at an element of the content main must reach the resource that holds the
    // node: its contentIds then list main, followed by the separating space.
    node.setContentElement(content.instances().lookup(u"i1")->renderable());
    EXPECT_THAT(writtenXML(presentations, XMLFlag::Descriptor),
                testing::HasSubstr(R"(contentIds="main ")"));
}

}  // namespace
}  // namespace DWFModel
