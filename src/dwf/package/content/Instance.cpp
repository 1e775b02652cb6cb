/*
 * Reads and writes one instance, which ties a node to a renderable. Reading leaves the renderable
 * alone, so setRenderable() has to be called before the instance can be written.
 */
#include "dwf/package/content/Instance.h"

#include "dwf/package/content/ContentElement.h"
#include "dwf/package/reader/XMLAttributes.h"
#include "dwf/package/writer/XMLSerializer.h"

namespace DWFModel {

void DWFInstance::setRenderable(DWFRenderable* renderable) {
    renderable_ = renderable;
}

void DWFInstance::parseAttributeList(const char** attributes) {
    readAttributes(required(attributes), kNoPrefixes,
                   {
                       {"id", id_},
                       {"node", node_},
                       {"visible", exactFlag(visible_)},
                       {"transparent", exactFlag(transparent_)},
                       {"geometricVariation", geometricVariation_},
                   });
}

void DWFInstance::serializeXML(DWFXMLSerializer& serializer, XMLFlags flags) {
    // Without this flag nothing is written, and a missing renderable raises no exception.
    if (!(flags & XMLFlag::Instances)) return;

    serializer.startElement(u"Instance", u"dwf:");
    serializer.addAttribute(u"id", id_);
    // By now the element is open and has its id, so a throw leaves it unfinished in the output.
    if (!renderable()) {
        throw DWFCore::DWFNullPointerException(
            u"The renderable reference in object should not be NULL");
    }
    serializer.addAttribute(u"renderableRef", renderable()->assuredId(serializer));
    serializer.addAttribute(u"node", node_);
    // A visible, opaque instance without a variation gets none of the next three attributes.
    if (!visible_) serializer.addAttribute(u"visible", u"false");
    if (transparent_) serializer.addAttribute(u"transparent", u"true");
    if (geometricVariation_ != kNoVariation) {
        serializer.addAttribute(u"geometricVariation", geometricVariation_);
    }
    serializer.endElement();
}

}  // namespace DWFModel
