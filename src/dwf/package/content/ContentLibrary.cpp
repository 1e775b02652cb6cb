/*
 * Files the elements of a content document as they are read, and turns the ids by which they refer
 * to each other into links. The provide methods take ownership and link at once where the target
 * has to come earlier in the document. Other references wait in pending lists until the resolve
 * methods are called, which has to be after the possible targets are filed. Most links are also
 * recorded in reverse, from target to sources, for queries such as which objects name a feature.
 */
#include "dwf/package/content/ContentLibrary.h"

#include <utility>

#include "dwf/package/reader/XMLValues.h"

namespace DWFModel {

using namespace DWFCore;

namespace {

using Id = std::u16string_view;
using Unresolved = DWFXMLBuildable::tUnresolvedList;

template <class Use>
void forEachId(Id list, const Use& use) {
    // The list is a view passed by value, so taking words off it leaves the caller's text alone.
    // The list "c1 c2" calls use with c1 and then c2, and an empty one not at all.
    for (Id id = takeWord(list); !id.empty(); id = takeWord(list)) use(id);
}

template <class Use>
void forEachId(const Unresolved& unresolved, std::int32_t kind, const Use& use) {
    for (const auto& entry : unresolved) {
        if (entry.kind == kind) forEachId(entry.ids, use);
    }
}

template <class PendingList, class Source>
void postpone(PendingList& pending, Source& source, const Unresolved& unresolved,
              std::int32_t kind) {
    for (const auto& entry : unresolved) {
        if (entry.kind == kind) pending.push_back({&source, entry.ids});
    }
}

/// Empties `pending`, calling `resolve` with each source that still lives and each of its ids.
template <class PendingList, class Resolve>
void drain(PendingList& pending, const Resolve& resolve) {
    // The list is taken out before the loop, so it is empty afterwards, and an entry that resolve
    // might add goes to the new list instead of disturbing the iteration.
    for (const auto& entry : std::exchange(pending, {})) {
        if (auto* const source = entry.source.get()) {
            forEachId(entry.ids, [&](Id id) { resolve(*source, id); });
        }
    }
}

/// Links `source` with `add` to `target`, unless that is null, and records it in `relation`.
template <class Source, class Target, class Relation>
void link(Source& source, void (Source::*add)(Target&), Target* target, Relation& relation) {
    // An id that was not found arrives here as null and is passed over, so an unknown reference is
    // no error unless the caller makes it one.
    if (!target) return;
    (source.*add)(*target);
    relation[target].push_back(&source);
}

template <class Relation>
std::span<const typename Relation::mapped_type::value_type> related(const Relation& relation,
                                                                    const DWFContentElement& key) {
    const auto found = relation.find(&key);
    if (found == relation.end()) return {};
    // The span looks into the stored vector, so it must not be kept while more elements are filed
    // or linked.
    return found->second;
}

}  // namespace

std::vector<DWFObject*> DWFContentLibrary::displacedRoots() const {
    std::vector<DWFObject*> roots;
    for (const auto& element : filed_.owned) {
        auto* const object = dynamic_cast<DWFObject*>(element.get());
        // An object with a parent is left out because it is written with its parent's tree. An
        // object that still holds its id is found through the collection.
        if (object && !object->parent() && objects().lookup(object->id()) != object) {
            roots.push_back(object);
        }
    }
    return roots;
}

DWFContentElement* DWFContentLibrary::findElement(DWFTextView id) const {
    // Ids are unique only within a collection. If an object and a class share one, a group that
    // names it gets the object.
    DWFContentElement* found = objects().lookup(id);
    if (!found) found = groups().lookup(id);
    if (!found) found = entities().lookup(id);
    if (!found) found = features().lookup(id);
    if (!found) found = classes().lookup(id);
    return found;
}

std::span<DWFClass* const> DWFContentLibrary::derivedClasses(const DWFClass& base) const {
    return related(filed_.derivedClasses, base);
}

std::span<DWFEntity* const> DWFContentLibrary::entitiesOf(const DWFClass& named) const {
    return related(filed_.classEntities, named);
}

std::span<DWFFeature* const> DWFContentLibrary::featuresOf(const DWFClass& named) const {
    return related(filed_.classFeatures, named);
}

std::span<DWFObject* const> DWFContentLibrary::objectsOf(const DWFEntity& named) const {
    return related(filed_.entityObjects, named);
}

std::span<DWFEntity* const> DWFContentLibrary::entitiesOf(const DWFFeature& named) const {
    return related(filed_.featureEntities, named);
}

std::span<DWFObject* const> DWFContentLibrary::objectsOf(const DWFFeature& named) const {
    return related(filed_.featureObjects, named);
}

std::span<DWFGroup* const> DWFContentLibrary::groupsOf(const DWFContentElement& member) const {
    return related(filed_.elementGroups, member);
}

const char* DWFContentLibrary::provideVersion(const char* version) {
    version_ = version;
    return version;
}

template <class T>
T& DWFContentLibrary::file(ById<T>& collection, std::unique_ptr<T> element,
                           const tUnresolvedList& unresolved) {
    T& added = *element;
    filed_.owned.push_back(std::move(element));

    // A later element takes over the id of an earlier one. With two classes called c1, lookups
    // give the second from here on, while the first stays in owned, so that links already made to
    // it remain valid.
    collection.findOrInsert(added.id()) = &added;
    added.setContent(asContent());
    postpone(filed_.pendingSets, added, unresolved, DWFPropertySet::kSetRefs);
    return added;
}

std::unique_ptr<DWFClass> DWFContentLibrary::provideClass(std::unique_ptr<DWFClass> element,
                                                          tUnresolvedList& unresolved) {
    DWFClass& added = file(filed_.classes, std::move(element), unresolved);
    // A class can name a base that is filed after it, so the lookup has to wait for
    // resolveClasses.
    postpone(filed_.pendingBases, added, unresolved, DWFClass::kClassRefs);
    return nullptr;
}

std::unique_ptr<DWFFeature> DWFContentLibrary::provideFeature(std::unique_ptr<DWFFeature> element,
                                                              tUnresolvedList& unresolved) {
    DWFFeature& feature = file(filed_.features, std::move(element), unresolved);
    forEachId(unresolved, DWFFeature::kClassRefs, [&](Id id) {
        // The class has to be filed by now. This reference is not postponed, so an unknown id is
        // dropped for good.
        link(feature, &DWFFeature::addClass, classes().lookup(id), filed_.classFeatures);
    });
    return nullptr;
}

std::unique_ptr<DWFEntity> DWFContentLibrary::provideEntity(std::unique_ptr<DWFEntity> element,
                                                            tUnresolvedList& unresolved) {
    DWFEntity& entity = file(filed_.entities, std::move(element), unresolved);
    postpone(filed_.pendingEntities, entity, unresolved, DWFEntity::kEntityRefs);
    forEachId(unresolved, DWFEntity::kClassRefs, [&](Id id) {
        link(entity, &DWFEntity::addClass, classes().lookup(id), filed_.classEntities);
    });
    forEachId(unresolved, DWFEntity::kFeatureRefs, [&](Id id) {
        link(entity, &DWFEntity::addFeature, features().lookup(id), filed_.featureEntities);
    });
    return nullptr;
}

std::unique_ptr<DWFObject> DWFContentLibrary::provideObject(std::unique_ptr<DWFObject> element,
                                                            tUnresolvedList& unresolved) {
    DWFObject& object = file(filed_.objects, std::move(element), unresolved);
    for (const auto& [kind, id] : unresolved) {
        if (kind != DWFObject::kEntityRef) continue;

        // The text is looked up whole, as an object has a single entity, and a missing one is an
        // error, unlike a missing feature. The object has been filed by then and stays so when
        // this throws.
        DWFEntity* const entity = entities().lookup(id);
        if (!entity)
            throw DWFIllegalStateException(u"An entity could not be found for the object.");
        object.setEntity(entity);
        filed_.entityObjects[entity].push_back(&object);
    }
    forEachId(unresolved, DWFObject::kFeatureRefs, [&](Id id) {
        link(object, &DWFObject::addFeature, features().lookup(id), filed_.featureObjects);
    });
    return nullptr;
}

std::unique_ptr<DWFObject> DWFContentLibrary::provideChildObject(std::unique_ptr<DWFObject> child,
                                                                 DWFObject* parent,
                                                                 tUnresolvedList& unresolved) {
    // The child is added while the pointer still holds it, since provideObject takes it away. The
    // parent does not become the owner, as the library keeps the child like any other object.
    if (parent) parent->addChild(*child);
    return provideObject(std::move(child), unresolved);
}

std::unique_ptr<DWFGroup> DWFContentLibrary::provideGroup(std::unique_ptr<DWFGroup> element,
                                                          tUnresolvedList& unresolved) {
    DWFGroup& group = file(filed_.groups, std::move(element), unresolved);
    forEachId(unresolved, DWFGroup::kMemberRefs, [&](Id id) {
        // Members filed earlier are linked now. The rest, such as a group that comes later, are
        // tried once more in resolveGroups.
        if (!addMember(group, id)) filed_.pendingMembers.push_back({&group, id});
    });
    return nullptr;
}

bool DWFContentLibrary::addMember(DWFGroup& group, Id id) {
    DWFContentElement* const member = findElement(id);
    link(group, &DWFGroup::addMember, member, filed_.elementGroups);
    return member != nullptr;
}

std::unique_ptr<DWFPropertySet> DWFContentLibrary::provideSharedProperty(
    std::unique_ptr<DWFPropertySet> set, tUnresolvedList& unresolved) {
    file(filed_.sharedSets, std::move(set), unresolved);
    return nullptr;
}

std::unique_ptr<DWFPropertySet> DWFContentLibrary::providePropertySet(
    std::unique_ptr<DWFPropertySet> set, DWFPropertyContainer& container,
    tUnresolvedList& unresolved) {
    // A nested set belongs to its container and not to the library. It is indexed only so that
    // references can find it, which a set without an id cannot need. The move into the container
    // comes last because the set is used until then.
    if (!set->id().empty()) filed_.nestedSets.insert(set->id(), set.get());
    postpone(filed_.pendingSets, *set, unresolved, DWFPropertySet::kSetRefs);
    container.addPropertyContainer(std::move(set));
    return nullptr;
}

void DWFContentLibrary::resolveClasses() {
    drain(filed_.pendingBases, [this](DWFClass& derived, Id id) {
        link(derived, &DWFClass::addBaseClass, classes().lookup(id), filed_.derivedClasses);
    });
}

void DWFContentLibrary::resolveEntities() {
    drain(filed_.pendingEntities, [this](DWFEntity& entity, Id id) {
        // An id that is still unknown is dropped here, since drain has already emptied the pending
        // list. The same holds for the other resolve methods.
        if (DWFEntity* const other = entities().lookup(id)) entity._linkEntity(*other);
    });
}

void DWFContentLibrary::resolveGroups() {
    drain(filed_.pendingMembers, [this](DWFGroup& group, Id id) { addMember(group, id); });
}

void DWFContentLibrary::resolvePropertySets() {
    drain(filed_.pendingSets, [this](DWFPropertySet& source, Id id) {
        DWFPropertySet* set = sharedPropertySets().lookup(id);
        // A shared set wins over a nested one with the same id. The index of nested sets serves
        // this step alone and is cleared after it, so references postponed later cannot reach
        // those sets.
        if (!set) set = filed_.nestedSets.lookup(id).get();
        if (set) source.referencePropertyContainer(*set);
    });
    filed_.nestedSets.clear();
}

}  // namespace DWFModel
