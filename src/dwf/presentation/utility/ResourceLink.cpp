#include "dwf/presentation/utility/ResourceLink.h"

#include <utility>

#include "dwf/package/Resource.h"
#include "dwf/package/Section.h"
#include "dwf/package/writer/XMLSerializer.h"

namespace DWFModel {

using namespace DWFCore;

void DWFResourceLink::setResource(DWFResource* resource) {
    resource_ = resource;
}

void DWFResourceLink::setResource(DWFResource* resource, DWFSection* section) {
    resource_ = resource;
    section_ = section;
}

const DWFString& DWFResourceLink::resolve(DWFXMLSerializer& serializer) {
    DWFResource* const resource = resource_.get();
    if (!uri_.empty() || !resource) return uri_;

    DWFString uri;
    if (DWFSection* const section = section_.get()) {
        if (section->name().empty()) section->rename(serializer.nextUUID(true));
        uri.append(u"section=").append(section->name()).append(u"&");
    }
    if (resource->objectID().empty()) resource->setObjectID(serializer.nextUUID(true));
    uri.append(u"resource=").append(resource->objectID());
    uri_ = std::move(uri);
    return uri_;
}

}  // namespace DWFModel
