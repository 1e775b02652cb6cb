/*
 * Reads and writes a tree node's attributes and finds the resource that holds the tree.
 * Serialization without the Presentation flag writes nothing for the node itself and only goes on
 * to its children.
 */
#include "dwf/presentation/ContentPresentationNode.h"

#include "dwf/package/reader/XMLAttributes.h"
#include "dwf/package/writer/XMLSerializer.h"
#include "dwf/presentation/ContentPresentationResource.h"

namespace DWFModel {

// Climbs from node to node up to the topmost one, whose holder must be a view, then on to the
// presentation and the resource. A link that is missing or of another type gives null.
DWFContentPresentationResource* DWFContentPresentationNode::getResource() const {
    const DWFContentPresentationNode* top = this;
    while (const auto* parent = dynamic_cast<DWFContentPresentationNode*>(top->holder())) {
        top = parent;
    }
    const auto* const view = dynamic_cast<DWFContentPresentationView*>(top->holder());
    if (!view) return nullptr;
    const auto* const presentation = dynamic_cast<DWFContentPresentation*>(view->holder());
    if (!presentation) return nullptr;
    return dynamic_cast<DWFContentPresentationResource*>(presentation->holder());
}

void DWFContentPresentationNode::parseAttributeList(const char** attributes) {
    readIdentity(attributes);
    readAttributes(attributes, kNoPrefixes,
                   {
                       {"hidden", exactFlag(hidden_)},
                       {"exclusivity", exactFlag(exclusive_)},
                       {"defaultIconURI", [&](const char* uri) { defaultIcon_.setURI(uri); }},
                       {"activeIconURI", [&](const char* uri) { activeIcon_.setURI(uri); }},
                       {"expandedIconURI", [&](const char* uri) { expandedIcon_.setURI(uri); }},
                   });
}

void DWFContentPresentationNode::serializeXML(DWFXMLSerializer& serializer, XMLFlags flags) {
    if (!(flags & XMLFlag::Presentation)) return nodeSerializer().serializeXML(serializer, flags);

    const bool ownElement = !(flags & XMLFlag::ElementOpen);
    if (ownElement) serializer.startElement(u"Node");
    writeIdentity(serializer);
    // False is what a new node starts with, so only true is written.
    if (exclusive_) serializer.addAttribute(u"exclusivity", u"true");
    if (hidden_) serializer.addAttribute(u"hidden", u"true");
    serializer.addAttribute(u"defaultIconURI", defaultIcon_.resolve(serializer));
    serializer.addAttribute(u"activeIconURI", activeIcon_.resolve(serializer));
    serializer.addAttribute(u"expandedIconURI", expandedIcon_.resolve(serializer));
    // ElementOpen speaks for this node's element alone. Passed on, it would make the children
    // write their attributes without opening elements of their own.
    nodeSerializer().serializeXML(serializer, flags & ~XMLFlag::ElementOpen);
    if (ownElement) serializer.endElement();
}

}  // namespace DWFModel
