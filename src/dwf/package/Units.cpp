/*
 * Reads the type attribute into a string and writes it back in a Units element, without checking
 * it against any set of known units.
 */
#include "dwf/package/Units.h"

#include "dwf/package/reader/XMLAttributes.h"
#include "dwf/package/writer/XMLSerializer.h"

namespace DWFModel {

void DWFUnits::parseAttributeList(const char** attributes) {
    readAttributes(attributes, kCommonPrefixes, {{"type", type_}});
}

void DWFUnits::serializeXML(DWFXMLSerializer& serializer, XMLFlags flags) {
    serializer.startElement(u"Units", namespaceXML(flags));
    serializer.addAttribute(u"type", type_);
    serializer.endElement();
}

}  // namespace DWFModel
