#pragma once

#include <memory>

#include "dwf/package/utility/WeakLink.h"
#include "dwfcore/String.h"

namespace DWFModel {

class DWFResource;
class DWFSection;
class DWFXMLSerializer;

/// A URI, or a resource of the package from which one is made when it is first written.
class DWFResourceLink {
public:
    const DWFCore::DWFString& uri() const;
    void setURI(const DWFCore::DWFString& uri);

    /// Resource and section are borrowed, may be null, and are forgotten when they are destroyed.
    /// The first form keeps the section.
    void setResource(DWFResource* resource);
    void setResource(DWFResource* resource, DWFSection* section);

    /// The URI. An empty one first becomes "section=…&resource=…" if there is a resource, for which
    /// `serializer` supplies the name or the object id that is missing.
    const DWFCore::DWFString& resolve(DWFXMLSerializer& serializer);

private:
    struct Target {
        DWFCore::DWFString uri;
        WeakLink<DWFResource> resource;
        WeakLink<DWFSection> section;
    };

    Target& target();

    std::unique_ptr<Target> target_;  ///< Made when first set: most links never are.
};

}  // namespace DWFModel
