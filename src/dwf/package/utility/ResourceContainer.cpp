/*
 * Keeps each held resource in four text-ordered indexes at once, with one listing per resource
 * that remembers its place in each. Adding runs through observeResource into list, and a resource
 * leaves through unlist, whether it is removed, replaced, deleted elsewhere or only half added.
 * Where several share a text, their order in the index decides which one a lookup finds.
 */
#include "dwf/package/utility/ResourceContainer.h"

#include <algorithm>

#include "dwf/package/writer/XMLSerializer.h"
#include "dwfcore/Memory.h"

namespace DWFModel {

using namespace DWFCore;

DWFResourceContainer::~DWFResourceContainer() {
    // Must come before the loop: an unlist set off by a deletion there would erase the entry the
    // loop stands on.
    stopObserving();
    for (const auto& [href, resource] : indexes_[ByHREF]) {
        std::erase(resource->listedIn_, this);
        if (resource->owner() == this) delete resource;
    }
}

// The array follows the order of Key. It holds pointers, so the reference returned is to the
// resource's own string and outlives the array.
const DWFString& DWFResourceContainer::keyOf(const DWFResource& resource, Key key) {
    return *std::array{&resource.href_, &resource.objectID_, &resource.role_, &resource.mime_}[key];
}

DWFResource* DWFResourceContainer::first(Key key, const DWFString& text) const {
    const auto found = indexes_[key].lower_bound(text);
    return found != indexes_[key].end() && found->first == text ? found->second : nullptr;
}

std::vector<DWFResource*> DWFResourceContainer::all(Key key) const {
    std::vector<DWFResource*> resources;
    for (const auto& entry : indexes_[key]) resources.push_back(entry.second);
    return resources;
}

DWFResource* DWFResourceContainer::findResourceByHREF(const DWFString& href) const {
    return first(ByHREF, href);
}

DWFResource* DWFResourceContainer::findResourceByObjectID(const DWFString& id) const {
    // Resources without an object id are all indexed under the empty text, so a lookup of that
    // would find an unrelated one.
    return id.empty() ? nullptr : first(ByObjectID, id);
}

std::vector<DWFResource*> DWFResourceContainer::findResourcesByRole(
    std::u16string_view role) const {
    std::vector<DWFResource*> resources;
    const auto [begin, end] = indexes_[ByRole].equal_range(role);
    for (auto entry = begin; entry != end; ++entry) resources.push_back(entry->second);
    return resources;
}

std::vector<DWFResource*> DWFResourceContainer::findResourcesByRole(
    std::u16string_view role, std::u16string_view other) const {
    std::vector<DWFResource*> resources = resourcesByRole();
    std::erase_if(resources, [&](const DWFResource* resource) {
        return resource->role() != role && resource->role() != other;
    });
    return resources;
}

auto DWFResourceContainer::getResourcesByMIME() const -> std::unique_ptr<ResourceKVIterator> {
    return makeIterator<ResourceKVIterator>([this] { return all(ByMIME); });
}

std::unique_ptr<DWFResource> DWFResourceContainer::addResource(
    std::unique_ptr<DWFResource> resource, SameHREF policy, const DWFResource* parent) {
    if (!resource) return nullptr;
    std::unique_ptr<DWFResource> replaced = observeResource(*resource, policy, parent);
    // Ownership passes only now, so if observing throws, the unique_ptr still deletes the
    // resource.
    resource.release()->setOwner(*this);
    return replaced;
}

std::unique_ptr<DWFResource> DWFResourceContainer::observeResource(DWFResource& resource,
                                                                   SameHREF policy,
                                                                   const DWFResource* parent,
                                                                   platform::SourceLocation place) {
    // For a resource already held, policy and parent are ignored. Listing it again would overwrite
    // its stored places and strand the old index entries.
    if (listings_.contains(&resource)) return nullptr;
    if (resource.href_.empty()) {
        resource.href_ = ids_.next(true);
        resource.updateIndexes();
    }

    // Looked up before listing, because under Replace the newcomer goes in front and would be
    // found instead. It is removed only after listing has succeeded, so a failure leaves it held.
    DWFResource* const earlier = findResourceByHREF(resource.href_);
    try {
        allocating({u"Failed to allocate node", place}, [&] { list(resource, policy, parent); });
    } catch (...) {
        unlist(resource);
        resource.removeObserver(*this);
        throw;
    }
    return earlier && policy == SameHREF::Replace ? _removeResource(*earlier) : nullptr;
}

// May fail halfway; `unlist` copes with any part of it.
void DWFResourceContainer::list(DWFResource& resource, SameHREF policy, const DWFResource* parent) {
    Listing& listing = listings_[&resource];
    // The end iterator marks an index not yet entered, which unlist skips after a failed
    // insertion.
    for (const Key key : kKeys) listing.places[key] = indexes_[key].end();

    for (const Key key : kKeys) {
        Index& index = indexes_[key];
        const DWFString& text = keyOf(resource, key);
        // The hint sets the order among equal keys. If A is held under an href and B is added,
        // Replace gives B, A and B is found, while Keep gives A, B and A is found. Role and MIME
        // type append under either policy.
        const bool wins = policy == SameHREF::Replace && (key == ByHREF || key == ByObjectID);
        listing.places[key] = index.emplace_hint(
            wins ? index.lower_bound(text) : index.upper_bound(text), text, &resource);
    }
    if (parent) {
        listing.parent = parent;
        // The plain address still finds the set of siblings after the parent has died, when the
        // weak link gives null.
        listing.parentAddress = parent;
        children_[parent].insert(&resource);
    }
    resource.listedIn_.push_back(this);
    resource.addObserver(*this);
    resourceAdded(resource);
}

void DWFResourceContainer::reindex(DWFResource& resource) {
    Listing& listing = listings_.at(&resource);
    for (const Key key : kKeys) {
        Index::iterator& place = listing.places[key];
        if (place->first == keyOf(resource, key)) continue;
        // The new entry is made before the old one is erased, so a throwing emplace leaves the
        // place valid. It goes behind its equals: a resource renamed to an href in use does not
        // displace the one found there.
        indexes_[key].erase(
            std::exchange(place, indexes_[key].emplace(keyOf(resource, key), &resource)));
    }
}

void DWFResourceContainer::unlist(DWFResource& resource) noexcept {
    const auto listing = listings_.extract(&resource);
    if (!listing) return;

    for (const Key key : kKeys) {
        const Index::iterator place = listing.mapped().places[key];
        if (place != indexes_[key].end()) indexes_[key].erase(place);
    }
    // Its children stay held but lose the link, and adding the parent again does not restore it.
    children_.erase(&resource);
    if (const auto siblings = children_.find(listing.mapped().parentAddress);
        siblings != children_.end()) {
        siblings->second.erase(&resource);
    }
    // A listing that failed before reaching listedIn_ is undone without a call, but one whose
    // resourceAdded threw is still reported as removed.
    if (std::erase(resource.listedIn_, this) != 0) resourceRemoved(resource);
}

std::unique_ptr<DWFResource> DWFResourceContainer::_removeResource(DWFResource& resource) {
    unlist(resource);
    if (resource.releaseOwner(*this, true)) return std::unique_ptr<DWFResource>(&resource);
    resource.removeObserver(*this);
    return nullptr;
}

std::unique_ptr<DWFResource> DWFResourceContainer::removeResource(DWFResource& resource) {
    const DWFResource* const listed = findResourceByHREF(resource.href());
    if (!listed) return nullptr;
    // With A and then B kept under one href, B cannot be removed this way until A is gone.
    if (listed != &resource) {
        throw DWFTypeMismatchException(
            u"Resource with matching HREF was found but was not the same object");
    }
    return _removeResource(resource);
}

void DWFResourceContainer::ownedObjectDeleted(DWFOwnable& ownable) {
    if (auto* const resource = dynamic_cast<DWFResource*>(&ownable)) unlist(*resource);
}

void DWFResourceContainer::_serializeXML(DWFXMLSerializer& serializer, XMLFlags flags) {
    const std::vector<DWFResource*> resources = resourcesByRole();
    const auto isDescriptor = [](const DWFResource* resource) {
        return resource->role() == ResourceRole::kDescriptor;
    };

    if (flags & XMLFlag::Manifest) {
        serializer.startElement(u"Toc", u"dwf:");
        // A child can precede its parent in role order, so paths and parent links are set before
        // the first resource is written.
        for (DWFResource* resource : resources) {
            if (!isDescriptor(resource)) assignRequestPath(*resource, serializer);
        }
    } else if (flags & XMLFlag::Descriptor) {
        // No resources or a lone descriptor write nothing, while two descriptors or a single
        // resource of another role do open the element.
        if (resources.size() <= 1 && std::ranges::all_of(resources, isDescriptor)) return;
        serializer.startElement(u"Resources", serializer_.namespaceXML(flags));
    } else {
        return;
    }
    for (DWFResource* resource : resources) resource->serializeXML(serializer, flags);
    serializer.endElement();
}

void DWFResourceContainer::assignRequestPath(DWFResource& resource, DWFXMLSerializer& serializer) {
    resource.setRequestPath(directory_, serializer.nextUUID(true));

    const auto children = children_.find(&resource);
    if (children == children_.end()) return;
    for (DWFResource* child : children->second) {
        // A parent that was never held here may have died and left its address to this resource.
        if (listings_.at(child).parent.get()) child->setParentResource(&resource);
    }
}

}  // namespace DWFModel
