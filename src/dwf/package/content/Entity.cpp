/*
 * Links entities to one another and reads and writes their references. Reading only puts the named
 * ids on the unresolved list, by kind; the links themselves come from _linkEntity(), addClass()
 * and addFeature().
 */
#include "dwf/package/content/Entity.h"

#include <algorithm>
#include <functional>

#include "dwf/package/reader/XMLAttributes.h"

namespace DWFModel {

// Keyed by address, so a repeated link changes nothing, and a new entity at the address of a
// destroyed one replaces its dead link.
void DWFEntity::_linkEntity(DWFEntity& other) {
    referenced_[&other] = &other;
    other.referencing_[this] = this;
}

// Sorted, since the order of addresses would make a written document differ from run to run.
std::vector<DWFEntity*> DWFEntity::listed(const EntitySet& set) {
    std::vector<DWFEntity*> entities;
    for (const auto& [address, link] : set) {
        if (DWFEntity* const entity = link.get()) entities.push_back(entity);
    }
    std::ranges::sort(entities, std::less(), &DWFEntity::id);
    return entities;
}

void DWFEntity::parseAttributeList(const char** attributes, tUnresolvedList& unresolved) {
    DWFPropertySet::parseAttributeList(attributes, unresolved);
    readAttributes(attributes, kNoPrefixes,
                   {
                       {"entityRefs", deferTo(unresolved, kEntityRefs)},
                       {"classRefs", deferTo(unresolved, kClassRefs)},
                       {"featureRefs", deferTo(unresolved, kFeatureRefs)},
                   });
}

void DWFEntity::_serializeAttributes(DWFXMLSerializer& serializer, XMLFlags flags) {
    DWFPropertySet::_serializeAttributes(serializer, flags);
    // Only the outgoing side is written; referencingEntities() follows from the entityRefs of the
    // others.
    serializeLinks(serializer, u"entityRefs", referencedEntities());
    serializeLinks(serializer, u"classRefs", classes());
    serializeLinks(serializer, u"featureRefs", features());
}

}  // namespace DWFModel
