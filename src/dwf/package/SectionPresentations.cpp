#include "dwf/package/Section.h"
#include "dwf/package/reader/XMLParser.h"
#include "dwf/presentation/ContentPresentationResource.h"

namespace DWFModel {

using namespace DWFCore;

std::vector<DWFResource*> DWFSection::presentationResources() const {
    std::vector<DWFResource*> found = findResourcesByRole(ResourceRole::kContentPresentation);
    const auto markups = findResourcesByRole(ResourceRole::kMarkupContentPresentation);
    found.insert(found.end(), markups.begin(), markups.end());
    return found;
}

void DWFSection::readContentPresentations(DWFXMLCallback& reader, DWFInputStream& stream) {
    parseDocument(stream, reader);
}

void DWFSection::readContentPresentations(DWFContentPresentationReader& reader,
                                          DWFResource* resource) {
    if (resource) return parseResource(*resource, reader);
    for (DWFResource* each : presentationResources()) parseResource(*each, reader);
}

void DWFSection::readContentPresentations(DWFContentPresentationReader* filter,
                                          DWFResource* resource) {
    auto* const presentations = dynamic_cast<DWFContentPresentationResource*>(resource);
    if (!presentations) {
        throw DWFInvalidArgumentException(u"The resource must be a content presentation resource");
    }
    // The filter is lent for this call only.
    struct Unfilter {
        ~Unfilter() { reader.setFilter(nullptr); }
        DWFContentPresentationReader& reader;
    } const unfilter{*presentations};

    presentations->setFilter(filter);
    presentations->readDocument();
}

void DWFSection::loadContentPresentations() {
    if (presentationsLoaded_) return;
    for (DWFResource* resource : presentationResources()) {
        dynamic_cast<DWFContentPresentationResource&>(*resource).readDocument();
    }
    presentationsLoaded_ = true;
}

}  // namespace DWFModel
