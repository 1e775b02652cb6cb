/*
 * Reads the instances of a section resource one at a time and provides each with its renderable
 * reference and the id of the resource. The id does not come from the document: setObjectID
 * supplies it beforehand and passes it along the chain of filters. An instance is built at its
 * start tag, held in instance_ and provided at its end tag.
 */
#include "dwf/package/reader/ContentResourceReader.h"

#include "dwf/package/content/Instance.h"
#include "dwf/package/reader/XMLAttributes.h"

namespace DWFModel {

using DWFCore::DWFString;

namespace {

using Reader = DWFContentResourceReader;

// The depths in SectionContent > Instances > Instance.
constexpr int kRoot = 0;
constexpr int kCollection = 1;
constexpr int kMember = 2;

}  // namespace

DWFContentResourceReader::DWFContentResourceReader(DWFPackageReader* packageReader,
                                                   std::uint8_t providerFlags)
    : DWFXMLReader(packageReader, providerFlags) {}

DWFContentResourceReader::~DWFContentResourceReader() = default;

void DWFContentResourceReader::setObjectID(const DWFString& id) {
    objectID_ = id;
    // The call recurses until a reader has no filter, so a chain of filters must not loop back.
    if (filter()) filter()->setObjectID(id);
}

void DWFContentResourceReader::setFilter(DWFContentResourceReader* filter) {
    // Handing over the current id here lets setFilter and setObjectID be called in either order.
    // An empty id is handed over too.
    if (filter) filter->setObjectID(objectID_);
    DWFXMLReader::setFilter(filter);
}

void DWFContentResourceReader::notifyStartElement(const char* name, const char** attributes) {
    const std::string_view local = localName(name, kDwfPrefix);
    if (depth() == kRoot) {
        startRoot(local, attributes);
    } else if (depth() == kMember && local == "Instance") {
        instance_ = builder().buildInstance(attributes);
        // Cleared first, so that an instance without the attribute does not inherit the reference
        // of the one before.
        renderableRef_.clear();
        readAttributes(attributes, kNoPrefixes, {{"renderableRef", renderableRef_}});
    }
}

void DWFContentResourceReader::notifyEndElement(const char* name) {
    if (depth() == kRoot) {
        setProviderFlags(eProvideAll);
        // Empties this reader's id only; the next setObjectID overwrites the filter's copy as
        // well.
        objectID_.clear();
    } else if (depth() == kCollection && localName(name, kDwfPrefix) == "Instances") {
        resolveInstances();
    } else if (depth() == kMember && instance_) {
        _provideInstance();
    }
}

void DWFContentResourceReader::startRoot(std::string_view name, const char** attributes) {
    instance_.reset();  // The document before may have been cut off anywhere.
    // An unknown root only loses its version. Instances below it are still read, as
    // notifyStartElement goes by depth and name.
    if (name != "SectionContent" && name != "ContentResource") return;

    const char* version = nullptr;
    readAttributes(attributes, kNoPrefixes, {{"version", version}});
    if (wants(eProvideVersion)) provide(&Reader::provideVersion, version);
}

void DWFContentResourceReader::_provideInstance() {
    if (objectID_.empty()) {
        throw DWFCore::DWFUnexpectedException(
            u"The object ID of the resource needs to be set on the reader before using it.");
    }
    provide(&Reader::provideInstance, std::move(instance_), renderableRef_, objectID_);
}

std::unique_ptr<DWFInstance> DWFContentResourceReader::provideInstance(
    std::unique_ptr<DWFInstance> instance, const DWFString&, const DWFString&) {
    return instance;
}

}  // namespace DWFModel
