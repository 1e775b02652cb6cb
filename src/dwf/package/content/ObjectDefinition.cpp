/*
 * Files what the reader provides under its id and looks it up again. Objects and instances are
 * owned here, and a later one takes the place of an earlier one with the same id. The entry of a
 * property set is updated in place instead, because other sets hold its address.
 */
#include "dwf/package/content/ObjectDefinition.h"

namespace DWFModel {

using DWFCore::DWFString;

namespace {

template <class T>
using Index = DWFObjectDefinition::ById<std::unique_ptr<T>>;

template <class T>
T* lookup(const Index<T>& index, const DWFString& id) {
    const std::unique_ptr<T>* const found = index.find(id);
    return found ? found->get() : nullptr;
}

template <class T>
void file(Index<T>& index, std::unique_ptr<T> object) {
    if (!object) return;
    std::unique_ptr<T>& place = index.findOrInsert(object->id());
    place = std::move(object);
}

}  // namespace

DWFDefinedObject* DWFObjectDefinition::findObject(const DWFString& id) const {
    return lookup(objects_, id);
}

DWFDefinedObjectInstance* DWFObjectDefinition::findInstance(const DWFString& id) const {
    return lookup(instances_, id);
}

void DWFObjectDefinition::provideProperties(const DWFString& id, const References& references,
                                            Properties& properties) {
    if (properties.empty()) return;

    _tPropertySet& set = propertySets_.findOrInsert(id);
    set.properties = std::move(properties);
    for (const DWFString& reference : references) {
        // If "a" refers to "b" before "b" is provided, an empty "b" is inserted and its address
        // kept. Providing "b" later fills that same entry.
        set.references.push_back(&propertySets_.findOrInsert(reference));
    }
}

std::unique_ptr<DWFDefinedObject> DWFObjectDefinition::provideObject(
    std::unique_ptr<DWFDefinedObject> object) {
    file(objects_, std::move(object));
    // The index has taken ownership, so nothing goes back to the caller.
    return nullptr;
}

std::unique_ptr<DWFDefinedObjectInstance> DWFObjectDefinition::provideInstance(
    std::unique_ptr<DWFDefinedObjectInstance> instance) {
    file(instances_, std::move(instance));
    return nullptr;
}

}  // namespace DWFModel
