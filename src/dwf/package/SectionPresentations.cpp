// The operations of a section that read its content presentations.

#include "dwf/package/Section.h"
#include "dwf/presentation/ContentPresentationResource.h"
#include "platform/finally.h"

namespace DWFModel {

using namespace DWFCore;

namespace {

std::vector<DWFResource*> presentationsOf(const DWFSection& section) {
    return section.findResourcesByRole(ResourceRole::kContentPresentation,
                                       ResourceRole::kMarkupContentPresentation);
}

}  // namespace

void DWFSection::readContentPresentations(DWFXMLCallback& reader, DWFInputStream& stream) {
    _parseDocument(stream, reader);
}

void DWFSection::readContentPresentations(DWFContentPresentationReader& reader,
                                          DWFResource* resource) {
    if (resource) return parseResource(*resource, reader);
    for (DWFResource* each : presentationsOf(*this)) parseResource(*each, reader);
}

void DWFSection::readContentPresentations(DWFContentPresentationReader* filter,
                                          DWFResource* resource) {
    auto* const presentations = dynamic_cast<DWFContentPresentationResource*>(resource);
    if (!presentations) {
        throw DWFInvalidArgumentException(u"The resource must be a content presentation resource");
    }
    // The filter is lent for this call only.
    const platform::Finally dropFilter([&] { presentations->setFilter(nullptr); });
    presentations->setFilter(filter);
    presentations->readDocument();
}

void DWFSection::loadContentPresentations() {
    if (presentationsLoaded_) return;
    for (DWFResource* resource : presentationsOf(*this)) {
        dynamic_cast<DWFContentPresentationResource&>(*resource).readDocument();
    }
    presentationsLoaded_ = true;
}

}  // namespace DWFModel
