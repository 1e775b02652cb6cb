#pragma once

#include <map>
#include <vector>

#include "dwf/presentation/ContentPresentationNode.h"
#include "dwf/presentation/PropertyReference.h"

namespace DWFModel {

class DWFContentElement;

/// A node that points at content elements, at a resource of the package or at any URI.
///
/// It borrows the objects that it is given, and forgets one that is destroyed.
class DWFContentPresentationReferenceNode : public DWFContentPresentationNode {
public:
    using DWFContentPresentationNode::DWFContentPresentationNode;

    /// The refs become the id of `element`; null clears them.
    void setContentElement(DWFContentElement* element);

    /// Ids separated by blanks, which are not looked up here.
    const DWFCore::DWFString& getContentElementRefs() const { return contentElementRefs_; }

    /// The resource is given by its URI or as an object; setting one forgets the other.
    const DWFCore::DWFString& getResourceURI() const { return resource_.uri(); }
    void setResourceURI(const DWFCore::DWFString& uri);
    void setResource(DWFResource* resource);
    void setResource(DWFResource* resource, DWFSection* section);

    /// Each replaces an earlier URI for the same key, and throws `DWFInvalidArgumentException`
    /// for an empty one.
    void setPropertyReferenceURI(const DWFCore::DWFString& referenceID,
                                 const DWFCore::DWFString& uri);
    void setPropertyReferenceURI(DWFPropertyReference& reference, const DWFCore::DWFString& uri);

    /// The URI set for that object, else the one set for its id, else the empty text.
    const DWFCore::DWFString& getPropertyReferenceURI(const DWFPropertyReference& reference) const;

    const DWFCore::DWFString& getURI() const { return uri_; }
    void setURI(const DWFCore::DWFString& uri) { uri_ = uri; }

    void parseAttributeList(const char** attributes) override;

    /// With `XMLFlag::ElementOpen` the property reference URIs are left out. The descriptor form
    /// writes nothing, but tells the node's resource which content the element belongs to.
    void serializeXML(DWFXMLSerializer& serializer, XMLFlags flags) override;

private:
    struct ReferenceURI {
        WeakLink<DWFPropertyReference> reference;
        DWFCore::DWFString uri;
    };

    void registerContent() const;
    void serializePropertyReferenceURIs(DWFXMLSerializer& serializer);

    WeakLink<DWFContentElement> contentElement_;
    DWFCore::DWFString contentElementRefs_;
    DWFResourceLink resource_;
    DWFCore::DWFString uri_;
    std::vector<ReferenceURI> urisByReference_;
    std::map<DWFCore::DWFString, DWFCore::DWFString> urisByID_;
};

}  // namespace DWFModel
