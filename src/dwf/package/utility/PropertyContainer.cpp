/*
 * Keeps properties in a map by category and then name, where each entry also has a running number
 * that recovers the order of adding. Additions pass through `list`, which observes the property,
 * enters it, lets go of one it displaces and then becomes the owner. A container may also list a
 * property that another one owns, so removal and destruction delete only what this one owns. When
 * an observed property is deleted elsewhere, `ownedObjectDeleted` erases its entry. Further
 * containers are either owned or held through weak links.
 */
#include "dwf/package/utility/PropertyContainer.h"

#include <algorithm>
#include <iterator>
#include <new>

#include "dwf/package/writer/XMLSerializer.h"
#include "dwfcore/Memory.h"

namespace DWFModel {

using namespace DWFCore;

namespace {

template <class Listings>
std::vector<DWFProperty*> propertiesOf(const Listings& listings) {
    std::vector<DWFProperty*> properties;
    properties.reserve(listings.size());
    for (const auto& listing : listings) properties.push_back(listing.property);
    return properties;
}

}  // namespace

DWFPropertyContainer::~DWFPropertyContainer() {
    // `ownedObjectDeleted` erases from `properties_`, so no such call may arrive while the loop
    // below walks it.
    stopObserving();
    for (const auto& [category, chain] : properties_) {
        for (const auto& [name, listing] : chain) {
            if (listing.property->owner() == this) delete listing.property;
        }
    }
}

const DWFString& DWFPropertyContainer::assuredId(DWFXMLSerializer& serializer) {
    // The new id is stored, so a container that is first referred to and later written bears the
    // same id in both places.
    if (id().empty()) setId(serializer.nextUUID(true));
    return id();
}

DWFProperty* DWFPropertyContainer::findProperty(const DWFString& name,
                                                const DWFString& category) const {
    const Listing* const listing = properties_.find(category, name);
    return listing ? listing->property : nullptr;
}

auto DWFPropertyContainer::listings(const DWFString& category) const -> std::vector<Listing> {
    std::vector<Listing> found;
    const auto append = [&](const auto& chain) {
        for (const auto& entry : chain) found.push_back(entry.value);
    };
    // An empty category selects everything here, so properties whose own category is empty cannot
    // be listed by themselves.
    if (category.empty()) {
        for (const auto& entry : properties_) append(entry.value);
    } else if (const auto* const chain = properties_.chain(category)) {
        append(*chain);
    }
    return found;
}

std::vector<DWFProperty*> DWFPropertyContainer::propertiesInOrder(const DWFString& category) const {
    std::vector<Listing> found = listings(category);
    // No two entries share a number, so the result is definite although this sort is not stable.
    // After adding A, B and A again, B has 1 and A has 2, and B comes first.
    std::ranges::sort(found, {}, &Listing::order);
    return propertiesOf(found);
}

auto DWFPropertyContainer::getPropertiesInOrder(const DWFString& category) const
    -> std::unique_ptr<PropertyIterator> {
    try {
        // The list is built before `makeIterator` is entered, so running out of memory there has
        // to be caught here.
        return makeIterator<DWFVectorIterator<DWFProperty*>>(propertiesInOrder(category));
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

std::vector<DWFProperty*> DWFPropertyContainer::propertiesByName(const DWFString& category) const {
    return propertiesOf(listings(category));
}

auto DWFPropertyContainer::getProperties(const DWFString& category) const
    -> std::unique_ptr<PropertyKVIterator> {
    // An empty category passes this test even when the container is empty, and then gives an
    // iterator without entries rather than null.
    if (!category.empty() && properties_.size(category) == 0) return nullptr;
    return makeIterator<PropertyKVIterator>([&] { return propertiesByName(category); });
}

DWFProperty* DWFPropertyContainer::addProperty(std::unique_ptr<DWFProperty> property) {
    if (!property) throw DWFNullPointerException(u"Property was null");
    list(*property);
    // Released only after `list` has succeeded; if that throws, the property is still held here
    // and is deleted.
    return property.release();
}

DWFProperty* DWFPropertyContainer::addProperty(const DWFProperty& property) {
    return addProperty(allocate<DWFProperty>(u"Failed to allocate new property", property));
}

DWFProperty* DWFPropertyContainer::addProperty(const DWFString& name, const DWFString& value,
                                               const DWFString& category, const DWFString& type,
                                               const DWFString& units) {
    // When the allocation gives null, the overload that takes a pointer throws
    // `DWFNullPointerException`.
    return addProperty(std::unique_ptr<DWFProperty>(
        new (std::nothrow) DWFProperty(name, value, category, type, units)));
}

void DWFPropertyContainer::adoptProperty(DWFProperty& property) {
    if (!property.owner()) throw DWFInvalidArgumentException(u"Property has no owner");
    // Must be found out before `list` enters the property under its present key. Take one listed
    // as "x" and since renamed "y": it is held but not listed under "y", so "y" is entered and "x"
    // then erased. Should `list` throw, the entry for "x" is still there.
    const bool renamed = property.isHeldBy(*this) && !isListed(property);
    list(property);
    if (renamed) unlistFormerKey(property);
}

bool DWFPropertyContainer::isListed(const DWFProperty& property) const {
    // Compares addresses, since a different property may have the same category and name.
    return findProperty(property.name(), property.category()) == &property;
}

// Becomes the owner in the last step, when nothing can fail any more.
void DWFPropertyContainer::list(DWFProperty& property) {
    // Observing comes first: if it failed after the insertion, the map would hold a property whose
    // deletion is not reported here.
    property.addObserver(*this);
    if (!properties_.insert(property.category(), property.name(), Listing{&property, added_},
                            false)) {
        Listing& listing = *properties_.find(property.category(), property.name());
        // The entry points to the new property before the earlier one can be deleted, so the map
        // never holds a dangling pointer. Adding the same property again only gives it a later
        // number.
        DWFProperty& earlier = *std::exchange(listing, {&property, added_}).property;
        if (&earlier != &property) {
            // An owner is not told of a deletion, so any other becomes an observer first.
            if (earlier.owner()) earlier.setOwner(*this);
            // The pointer returned is dropped at once, which deletes an earlier property that had
            // an owner, even if that was another container.
            letGo(earlier);
        }
    }
    // Counts replacements too, so a number is not used twice.
    ++added_;
    property.setOwner(*this);
}

void DWFPropertyContainer::unlist(const DWFString& category, const DWFString& name) {
    properties_.erase(category, name);
    // An emptied category goes as well, so that none pile up for the loops over `properties_`.
    if (properties_.size(category) == 0) properties_.erase(category);
}

// For a property that has read another name or category since it was listed.
void DWFPropertyContainer::unlistFormerKey(const DWFProperty& property) {
    for (const auto& [category, chain] : properties_) {
        for (const auto& [name, listing] : chain) {
            // `adoptProperty` has already entered the present key, and without this test that
            // entry could be erased instead of the old one. The map cannot be searched by
            // property, hence the walk through it; it ends with the erasure, which changes what is
            // being walked.
            const bool former = name != property.name() || category != property.category();
            if (listing.property == &property && former) return unlist(category, name);
        }
    }
}

// Ends this container's interest in a property, and returns it if this was its owner.
std::unique_ptr<DWFProperty> DWFPropertyContainer::letGo(DWFProperty& property) {
    if (property.releaseOwner(*this, true)) return std::unique_ptr<DWFProperty>(&property);
    property.removeObserver(*this);
    return nullptr;
}

bool DWFPropertyContainer::removeProperty(const DWFProperty* like,
                                          std::unique_ptr<DWFProperty>* released) {
    if (!like) throw DWFNullPointerException(u"Property was null");
    // `like` need only share category and name with the listed property. If it is that very one,
    // it may be gone when this returns.
    DWFProperty* const listed = findProperty(like->name(), like->category());
    if (!listed) return false;

    unlist(like->category(), like->name());
    std::unique_ptr<DWFProperty> owned = letGo(*listed);
    // If another container is the owner, `*released` is left as it was, though the result is still
    // true.
    if (released && owned) *released = std::move(owned);
    return true;
}

void DWFPropertyContainer::ownedObjectDeleted(DWFOwnable& ownable) {
    // The report must come while the object is still a complete `DWFProperty`: the cast depends on
    // it, and so does reading the name and category.
    const auto* const property = dynamic_cast<DWFProperty*>(&ownable);
    if (!property) return;
    if (!isListed(*property)) return unlistFormerKey(*property);
    unlist(property->category(), property->name());
}

void DWFPropertyContainer::addPropertyContainer(std::unique_ptr<DWFPropertyContainer> container) {
    if (!container) throw DWFNullPointerException(u"Property container was null");
    owned_.push_back(std::move(container));
}

void DWFPropertyContainer::referencePropertyContainer(DWFPropertyContainer& container) {
    // Duplicates are not filtered out: a container referred to twice is also returned and written
    // twice.
    referenced_.emplace_back(&container);
}

void DWFPropertyContainer::getOwnedPropertyContainers(Borrowed& out) const {
    for (const auto& container : owned_) out.push_back(container.get());
}

void DWFPropertyContainer::getReferencedPropertyContainers(Borrowed& out) const {
    for (const auto& link : referenced_) {
        // A link whose target is gone stays in the list and is passed over.
        if (DWFPropertyContainer* const container = link.get()) out.push_back(container);
    }
}

void DWFPropertyContainer::getAllPropertyContainers(Borrowed& out) const {
    getOwnedPropertyContainers(out);
    getReferencedPropertyContainers(out);
}

void DWFPropertyContainer::removeOwnedPropertyContainers(Owned& out, bool keepAsReferences) {
    if (keepAsReferences) {
        // Has to precede the move, which leaves null pointers in `owned_`.
        for (const auto& container : owned_) referenced_.emplace_back(container.get());
    }
    out.insert(out.end(), std::move_iterator(owned_.begin()), std::move_iterator(owned_.end()));
    owned_.clear();
}

void DWFPropertyContainer::removeReferencedPropertyContainers(Borrowed& out) {
    getReferencedPropertyContainers(out);
    referenced_.clear();
}

void DWFPropertyContainer::removeAllPropertyContainers(Owned& owned, Borrowed& referenced) {
    // Keeping references here would make the owned containers turn up in `referenced` as well.
    removeOwnedPropertyContainers(owned, false);
    removeReferencedPropertyContainers(referenced);
}

void DWFPropertyContainer::copyProperties(DWFPropertyContainer& source, bool takeContainers,
                                          bool keepAsReferences) {
    // With `takeContainers`, going on would insert `owned_` into itself.
    if (&source == this) return;

    // A copy displaces a property here with the same category and name. The copies are numbered by
    // category and name, not in the order in which the source got them.
    for (const DWFProperty* property : source.propertiesByName()) addProperty(*property);
    if (takeContainers) source.removeOwnedPropertyContainers(owned_, keepAsReferences);

    Borrowed others;
    // Asked after the taking, so containers that left the source without a reference are not among
    // these.
    source.getAllPropertyContainers(others);
    for (DWFPropertyContainer* container : others) referenced_.emplace_back(container);
}

void DWFPropertyContainer::_serializeXML(DWFXMLSerializer& serializer, XMLFlags flags) {
    // Owned containers become elements of their own ahead of this one, not children of it, and are
    // written even if this one has nothing to write.
    for (const auto& container : owned_) container->_serializeXML(serializer, flags);

    const std::vector<DWFProperty*> properties = propertiesInOrder();
    Borrowed referenced;
    getReferencedPropertyContainers(referenced);
    if (properties.empty() && referenced.empty()) return;

    serializer.startElement(u"Properties",
                            flags & XMLFlag::PrefixedForms ? serializer_.namespaceXML(flags) : u"");
    serializer.addAttribute(u"id", assuredId(serializer));
    // Only ids are written for references, and a target that has none yet is given one now.
    serializer.addListAttribute(u"refs", referenced, [&](DWFPropertyContainer* container) {
        return container->assuredId(serializer);
    });
    for (DWFProperty* property : properties) property->serializeXML(serializer, flags);
    serializer.endElement();
}

}  // namespace DWFModel
