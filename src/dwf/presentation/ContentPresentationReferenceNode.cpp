/*
 * Ties a tree node to a content element, a resource and the URIs of property references, and reads
 * and writes these links. URIs are kept in two tables, one by reference object and one by ID, and
 * a lookup tries the object first. In the descriptor pass the node registers its content with the
 * resource; in the presentation pass it writes its attributes ahead of the base class, which goes
 * on to the children.
 */
#include "dwf/presentation/ContentPresentationReferenceNode.h"

#include "dwf/package/content/Content.h"
#include "dwf/package/content/ContentElement.h"
#include "dwf/package/reader/XMLAttributes.h"
#include "dwf/package/writer/XMLSerializer.h"
#include "dwf/presentation/ContentPresentationResource.h"

namespace DWFModel {

using namespace DWFCore;

namespace {

/// A failure names the operation that called it.
const DWFString& requiredURI(const DWFString& uri,
                             platform::SourceLocation place = platform::SourceLocation::current()) {
    if (uri.empty()) throw DWFInvalidArgumentException(u"URI cannot be a null string", place);
    return uri;
}

void writeReferenceURI(DWFXMLSerializer& serializer, const DWFString& id, const DWFString& uri) {
    serializer.startElement(u"PropertyReferenceURI");
    serializer.addAttribute(u"propertyReferenceID", id);
    serializer.addAttribute(u"uri", uri);
    serializer.endElement();
}

}  // namespace

void DWFContentPresentationReferenceNode::setContentElement(DWFContentElement* element) {
    contentElement_ = element;
    // The id is copied now, because it is what gets written; the pointer serves only
    // registerContent. Parsing sets the id alone.
    contentElementRefs_ = element ? element->id() : DWFString();
}

void DWFContentPresentationReferenceNode::setResourceURI(const DWFString& uri) {
    resource_.setURI(uri);
    resource_.setResource(nullptr);
}

void DWFContentPresentationReferenceNode::setResource(DWFResource* resource) {
    resource_.setResource(resource);
    // A URI takes precedence over the resource, so an old one left here would hide the new
    // resource.
    resource_.setURI({});
}

void DWFContentPresentationReferenceNode::setResource(DWFResource* resource, DWFSection* section) {
    resource_.setResource(resource, section);
    resource_.setURI({});
}

void DWFContentPresentationReferenceNode::setPropertyReferenceURI(const DWFString& referenceID,
                                                                  const DWFString& uri) {
    // An empty URI throws before the table is touched; a known ID gets the new URI.
    urisByID_.insert_or_assign(referenceID, requiredURI(uri));
}

void DWFContentPresentationReferenceNode::setPropertyReferenceURI(DWFPropertyReference& reference,
                                                                  const DWFString& uri) {
    // Compared by address, so a reference needs no ID before it is written.
    for (ReferenceURI& entry : urisByReference_) {
        if (entry.reference.get() != &reference) continue;
        entry.uri = requiredURI(uri);
        return;
    }
    urisByReference_.push_back({&reference, requiredURI(uri)});
}

const DWFString& DWFContentPresentationReferenceNode::getPropertyReferenceURI(
    const DWFPropertyReference& reference) const {
    // The result is returned by reference, so the empty string has to outlive the call. A URI that
    // is found lives in its table: copy it before setting another or serializing.
    static const DWFString kNone;
    for (const ReferenceURI& entry : urisByReference_) {
        if (entry.reference.get() == &reference) return entry.uri;
    }
    const auto found = urisByID_.find(reference.getID());
    return found == urisByID_.end() ? kNone : found->second;
}

void DWFContentPresentationReferenceNode::parseAttributeList(const char** attributes) {
    DWFContentPresentationNode::parseAttributeList(attributes);
    readAttributes(attributes, kNoPrefixes,
                   {
                       {"contentElementRefs", contentElementRefs_},
                       {"resourceURI", [&](const char* value) { setResourceURI(value); }},
                       {"uri", uri_},
                   });
}

void DWFContentPresentationReferenceNode::serializeXML(DWFXMLSerializer& serializer,
                                                       XMLFlags flags) {
    if (!(flags & XMLFlag::Presentation)) {
        if (!(flags & XMLFlag::Descriptor)) return;
        registerContent();
        return DWFContentPresentationNode::serializeXML(serializer, flags);
    }

    const bool ownElement = !(flags & XMLFlag::ElementOpen);
    if (ownElement) serializer.startElement(u"ReferenceNode");
    // These come before the base call, which writes the child nodes; after a child the start tag
    // is closed and an attribute would throw.
    serializer.addAttribute(u"contentElementRefs", contentElementRefs_);
    serializer.addAttribute(u"resourceURI", resource_.resolve(serializer));
    serializer.addAttribute(u"uri", uri_);
    DWFContentPresentationNode::serializeXML(serializer, flags | XMLFlag::ElementOpen);
    if (!ownElement) return;
    serializePropertyReferenceURIs(serializer);
    serializer.endElement();
}

// Needs an element, its content and a resource above this node; if one is missing, nothing is
// registered.
void DWFContentPresentationReferenceNode::registerContent() const {
    const DWFContentElement* const element = contentElement_.get();
    const DWFContent* const content = element ? element->content() : nullptr;
    DWFContentPresentationResource* const resource = content ? getResource() : nullptr;
    if (resource) resource->addContentID(content->id());
}

void DWFContentPresentationReferenceNode::serializePropertyReferenceURIs(
    DWFXMLSerializer& serializer) {
    // Entries whose reference is gone are dropped first, so that they cannot lead to an empty
    // wrapper element or a null reference in the loop below.
    std::erase_if(urisByReference_,
                  [](const ReferenceURI& entry) { return !entry.reference.get(); });
    if (urisByReference_.empty() && urisByID_.empty()) return;

    serializer.startElement(u"PropertyReferenceURIs");
    for (const auto& [reference, uri] : urisByReference_) {
        writeReferenceURI(serializer, reference.get()->ensureID(serializer), uri);
    }
    for (const auto& [id, uri] : urisByID_) writeReferenceURI(serializer, id, uri);
    serializer.endElement();
}

}  // namespace DWFModel
