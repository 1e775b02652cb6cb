/*
 * Reads an interface's three attributes into its members and writes them back on an element
 * without children. Both methods spell out the same attribute names, so a change to one list needs
 * the same change in the other.
 */
#include "dwf/package/Interface.h"

#include "dwf/package/reader/XMLAttributes.h"
#include "dwf/package/writer/XMLSerializer.h"

namespace DWFModel {

void DWFInterface::parseAttributeList(const char** attributes) {
    readAttributes(required(attributes), kDwfPrefix,
                   {
                       {"name", name_},
                       {"href", href_},
                       {"objectId", objectID_},
                   });
}

void DWFInterface::serializeXML(DWFXMLSerializer& serializer, XMLFlags) {
    serializer.startElement(u"Interface", u"dwf:");
    serializer.addAttribute(u"objectId", objectID_);
    serializer.addAttribute(u"name", name_);
    serializer.addAttribute(u"href", href_);
    serializer.endElement();
}

}  // namespace DWFModel
