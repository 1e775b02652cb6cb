/*
 * Reads and writes a group's member references. Ids read here wait on the unresolved list under
 * one kind, whatever element they name, and become members only through addMember().
 */
#include "dwf/package/content/Group.h"

#include "dwf/package/reader/XMLAttributes.h"

namespace DWFModel {

void DWFGroup::parseAttributeList(const char** attributes, tUnresolvedList& unresolved) {
    DWFPropertySet::parseAttributeList(attributes, unresolved);
    readAttributes(attributes, kNoPrefixes,
                   {{"contentElementRefs", deferTo(unresolved, kMemberRefs)}});
}

void DWFGroup::_serializeAttributes(DWFXMLSerializer& serializer, XMLFlags flags) {
    DWFPropertySet::_serializeAttributes(serializer, flags);
    serializeLinks(serializer, u"contentElementRefs", members());
}

}  // namespace DWFModel
