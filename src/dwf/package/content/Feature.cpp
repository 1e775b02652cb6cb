/*
 * Reads and writes a feature's class references: reading defers the ids to the unresolved list,
 * while writing goes by the linked classes, so an id that was never linked is not written.
 */
#include "dwf/package/content/Feature.h"

#include "dwf/package/reader/XMLAttributes.h"

namespace DWFModel {

void DWFFeature::parseAttributeList(const char** attributes, tUnresolvedList& unresolved) {
    DWFPropertySet::parseAttributeList(attributes, unresolved);
    readAttributes(attributes, kNoPrefixes, {{"classRefs", deferTo(unresolved, kClassRefs)}});
}

void DWFFeature::_serializeAttributes(DWFXMLSerializer& serializer, XMLFlags flags) {
    DWFPropertySet::_serializeAttributes(serializer, flags);
    serializeLinks(serializer, u"classRefs", classes());
}

}  // namespace DWFModel
