/*
 * Holds a URI beside weak links to a resource and a section, and builds the URI from them when
 * `resolve` finds it empty. The result is stored, so later calls return it unchanged until
 * `setURI` replaces it.
 */
#include "dwf/presentation/utility/ResourceLink.h"

#include <utility>

#include "dwf/package/Resource.h"
#include "dwf/package/Section.h"
#include "dwf/package/writer/XMLSerializer.h"

namespace DWFModel {

using namespace DWFCore;

DWFResourceLink::Target& DWFResourceLink::target() {
    if (!target_) target_ = std::make_unique<Target>();
    return *target_;
}

const DWFString& DWFResourceLink::uri() const {
    // Lets an unset link be asked without making a target.
    static const DWFString kNone;
    return target_ ? target_->uri : kNone;
}

void DWFResourceLink::setURI(const DWFString& uri) {
    target().uri = uri;
}

void DWFResourceLink::setResource(DWFResource* resource) {
    target().resource = resource;
}

void DWFResourceLink::setResource(DWFResource* resource, DWFSection* section) {
    target().resource = resource;
    target().section = section;
}

const DWFString& DWFResourceLink::resolve(DWFXMLSerializer& serializer) {
    DWFResource* const resource = target_ ? target_->resource.get() : nullptr;
    if (!resource || !uri().empty()) return uri();

    DWFString made;
    if (DWFSection* const section = target_->section.get()) {
        // A name made here is stored in the section too, so that the URI matches it. Section "s"
        // and object id "r" give "section=s&resource=r"; without a section it is "resource=r".
        if (section->name().empty()) section->rename(serializer.nextUUID(true));
        made.append(u"section=").append(section->name()).append(u"&");
    }
    if (resource->objectID().empty()) resource->setObjectID(serializer.nextUUID(true));
    made.append(u"resource=").append(resource->objectID());
    target_->uri = std::move(made);
    return uri();
}

}  // namespace DWFModel
