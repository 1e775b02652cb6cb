/*
 * Makes a table of calls that all fail and checks which operation each failure names as its place.
 * Each row pairs a call with a qualified operation name, and the loop at the end compares what
 * support::throwerOf gives for the call with what support::toldOf gives for the name. The rows
 * work on objects set up beforehand and captured by reference, so the set-up must be complete
 * before the loop runs the first call.
 */
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "dwf/package/Section.h"
#include "dwf/package/content/Content.h"
#include "dwf/package/content/ContentManager.h"
#include "dwf/package/content/PropertySet.h"
#include "dwf/package/reader/ObjectDefinitionReader.h"
#include "dwf/package/reader/PackageReader.h"
#include "dwf/presentation/ContentPresentationReferenceNode.h"
#include "dwf/presentation/ContentPresentationResource.h"
#include "dwf/presentation/PropertyReference.h"
#include "dwfcore/BufferInputStream.h"
#include "dwfcore/BufferOutputStream.h"
#include "dwfcore/UUID.h"
#include "support/content.h"
#include "support/engine_failure.h"
#include "support/xml.h"
#include "support/zip_archive.h"

namespace DWFModel {
namespace {

TEST(FailurePlace, IsTheOperationThatWasCalledNotItsHelper) {
    DWFContentPresentationReferenceNode node;
    DWFPropertyReference reference(u"r");
    DWFPropertySet set;
    // The three cases on the set hand it a plain DWFPropertyContainer where a DWFPropertySet could
    // stand. This one also holds a nested container, so referencing or copying it involves a child
    // as well.
    DWFPropertyContainer plain;
    plain.addPropertyContainer(std::make_unique<DWFPropertyContainer>());
    DWFContentManager manager;
    // The content comes from a new manager and nothing has been read into it, which is the state
    // that load() is called in.
    DWFContent& unread = *manager.getContent();
    DWFCore::DWFUUID ids;
    // The detached serializer never gets a stream, so its rows fail on ordinary arguments. The
    // other one is attached and has an element open, which leaves only the arguments to fail: an
    // empty span, a name with U+0001 and a name of U+FFFF, neither of which is a character that
    // XML 1.0 allows.
    DWFXMLSerializer detached(ids);
    DWFCore::DWFBufferOutputStream sink(16);
    DWFXMLSerializer serializer(ids);
    serializer.attach(sink);
    serializer.startElement(u"e");
    DWFSection section(u"kind", u"", u"", nullptr);
    DWFResource streamless;
    DWFObjectDefinitionReader definitions(nullptr, DWFObjectDefinitionReader::eProvideObjects);
    // The end tag of a arrives while b is still open, so no parser may accept this. The same text
    // serves as a bare stream, as the manifest of the package and as the content of two resources.
    const std::string malformed = "<a><b></a>";
    DWFCore::DWFBufferInputStream malformedStream(malformed.data(), malformed.size());
    // The manifest is the archive's one member. Asking for "missing" therefore fails on the name,
    // while getManifest() finds its member and fails on what is in it.
    const support::Bytes package = support::zipArchive({{"manifest.xml", malformed}});
    DWFCore::DWFBufferInputStream packageStream(package);
    DWFPackageReader reader(packageStream);
    support::ReadContent content("<Objects><Object id='o'/></Objects>");
    const std::string kReader = "DWFModel::DWFContentReader::";
    // The resource gets a role and an href but no stream, so the section has something to look at
    // and nothing to read.
    support::readElement(streamless, "<Resource role='content definition' href='c'/>");
    DWFResource malformedResource;
    DWFContentPresentationResource malformedPresentations, streamlessPresentations;
    // Each call hands the resource a new stream of its own, which starts at the beginning of the
    // malformed text.
    const auto attachMalformed = [&](DWFResource& resource) {
        resource.attachStream(
            std::make_unique<DWFCore::DWFBufferInputStream>(malformed.data(), malformed.size()));
    };

    // A name carries no parameters, so both overloads of setPropertyReferenceURI expect the same
    // text. Where a section has no stream to read, the public method is expected; once there is a
    // document and it is malformed, _parseDocument is, whether the text came from a stream or from
    // a resource.
    const std::pair<std::function<void()>, std::string> cases[] = {
        {[&] { node.setPropertyReferenceURI(u"r", {}); },
         "DWFModel::DWFContentPresentationReferenceNode::setPropertyReferenceURI"},
        {[&] { node.setPropertyReferenceURI(reference, {}); },
         "DWFModel::DWFContentPresentationReferenceNode::setPropertyReferenceURI"},
        {[&] { reference.setReference({}, u"c", u"l"); },
         "DWFModel::DWFPropertyReference::setReference"},
        {[&] { reference.setReferenceWithSetID(u"s", {}, u"c", u"l"); },
         "DWFModel::DWFPropertyReference::setReferenceWithSetID"},
        {[&] { reference.setReferenceWithSchemaID(u"s", {}, u"c", u"l"); },
         "DWFModel::DWFPropertyReference::setReferenceWithSchemaID"},
        {[&] { set.addPropertyContainer(std::make_unique<DWFPropertyContainer>()); },
         "DWFModel::DWFPropertySet::addPropertyContainer"},
        {[&] { set.referencePropertyContainer(plain); },
         "DWFModel::DWFPropertySet::referencePropertyContainer"},
        {[&] { set.copyProperties(plain, true, false); },
         "DWFModel::DWFPropertySet::copyProperties"},
        {[&] { unread.load(); }, "DWFModel::DWFContent::load"},
        {[&] { detached.addAttribute(u"n", 1); }, "DWFModel::DWFXMLSerializer::addAttribute"},
        {[&] { detached.startElement(u"e"); }, "DWFModel::DWFXMLSerializer::startElement"},
        {[&] { serializer.addAttribute(u"n", std::span<const double>()); },
         "DWFModel::DWFXMLSerializer::addAttribute"},
        {[&] { serializer.addAttribute(u"n\x01", u"v"); },
         "DWFModel::DWFXMLSerializer::addAttribute"},
        {[&] { serializer.startElement(u"\xFFFF"); }, "DWFModel::DWFXMLSerializer::startElement"},
        {[&] { section.getContentDefinition(&streamless, nullptr, false); },
         "DWFModel::DWFSection::getContentDefinition"},
        {[&] { section.readObjectDefinition(definitions, &streamless); },
         "DWFModel::DWFSection::readObjectDefinition"},
        {[&] { section.readObjectDefinition(definitions, malformedStream); },
         "DWFModel::DWFSection::_parseDocument"},
        {[&] {
             attachMalformed(malformedResource);
             section.readObjectDefinition(definitions, &malformedResource);
         },
         "DWFModel::DWFSection::_parseDocument"},
        {[&] { section.readContentPresentations(nullptr, &streamlessPresentations); },
         "DWFModel::DWFSection::readContentPresentations"},
        {[&] {
             // The row above calls the same method on a resource without a stream and expects
             // readContentPresentations. Attaching the text first moves the expected place to
             // _parseDocument.
             attachMalformed(malformedPresentations);
             section.readContentPresentations(nullptr, &malformedPresentations);
         },
         "DWFModel::DWFSection::_parseDocument"},
        {[&] { reader.extract(u"missing", false); }, "DWFModel::DWFPackageReader::extract"},
        {[&] { reader.memberSize(u"missing"); }, "DWFModel::DWFPackageReader::memberSize"},
        {[&] { reader.getManifest(); }, "DWFModel::DWFPackageReader::getManifest"},
        {[&] { content.read("<Classes><Note/></Classes>"); }, kReader + "_provideClass"},
        {[&] { content.read("<Features><Note/></Features>"); }, kReader + "_provideFeature"},
        {[&] { content.read("<Entities><Note/></Entities>"); }, kReader + "_provideEntity"},
        {[&] { content.read("<Objects><Note/></Objects>"); }, kReader + "_provideObject"},
        {[&] { content.read("<Groups><Note/></Groups>"); }, kReader + "_provideGroup"},
        {[&] { content.read("<SharedProperties><Note/></SharedProperties>"); },
         kReader + "_provideSharedProperty"},
        {[&] { content.readInstances("", "<Instance renderableRef='o'/>"); },
         "DWFModel::DWFContentResourceReader::_provideInstance"},
    };
    for (const auto& [work, operation] : cases) {
        // Several rows share an operation, such as the three for addAttribute, so the printed name
        // narrows a mismatch down to those rows and not always to one.
        EXPECT_EQ(support::throwerOf(work), support::toldOf(operation)) << operation;
    }
}

}  // namespace
}  // namespace DWFModel
