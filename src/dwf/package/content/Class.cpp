/*
 * Adds links to base classes to what a property set reads and writes. Reading defers classRefs to
 * the unresolved list, since a base can come later in the document.
 */
#include "dwf/package/content/Class.h"

#include "dwf/package/reader/XMLAttributes.h"

namespace DWFModel {

void DWFClass::parseAttributeList(const char** attributes, tUnresolvedList& unresolved) {
    DWFPropertySet::parseAttributeList(attributes, unresolved);
    readAttributes(attributes, kNoPrefixes, {{"classRefs", deferTo(unresolved, kClassRefs)}});
}

void DWFClass::_serializeAttributes(DWFXMLSerializer& serializer, XMLFlags flags) {
    DWFPropertySet::_serializeAttributes(serializer, flags);
    serializeLinks(serializer, u"classRefs", baseClasses());
}

}  // namespace DWFModel
