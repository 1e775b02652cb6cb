/*
 * Walks the graph of owned and referenced property sets to find a property, find a set, or gather
 * either. Records of visited sets keep shared sets from being searched again and make loops of
 * references end. The order of a walk decides its result: a finder returns its first match, and a
 * collected property hides later ones of the same category and name. Closed sets hold back the
 * property finder and the collector unless they are included, while the set finder passes through
 * them.
 */
#include "dwf/package/content/PropertySearch.h"

#include <algorithm>

#include "dwfcore/VectorIterator.h"

namespace DWFModel {

using namespace DWFCore;

namespace {

using Sets = std::vector<DWFPropertySet*>;

// `walkBreadthFirst` reads its queue by index, so the queue may grow and move in memory during a
// walk.
void append(Sets& queue, const Sets& more) {
    queue.insert(queue.end(), more.begin(), more.end());
}

void appendAllBelow(Sets& queue, const DWFPropertySet& set) {
    append(queue, set.subSets());
    append(queue, set.referencedSets());
}

template <class T>
std::unique_ptr<DWFIterator<T*>> iteratorOver(std::vector<T*> items) {
    return items.empty() ? nullptr : std::make_unique<DWFVectorIterator<T*>>(std::move(items));
}

}  // namespace

DWFProperty* DWFPropertyFinder::search(const DWFPropertySet& start) {
    DWFProperty* found = start.findProperty(name_, category_);
    if (!found) found = searchAlong(&DWFPropertySet::subSets, start, asSubSets_);
    if (!found) found = searchAlong(&DWFPropertySet::referencedSets, start, asReferences_);
    return found;
}

DWFProperty* DWFPropertyFinder::searchAlong(Links links, const DWFPropertySet& start,
                                            VisitedSets& visited) const {
    DWFProperty* found = nullptr;
    // One kind of link is followed at every level. If the start owns A and A refers to B, neither
    // walk reaches B through A: the first stays with sub-sets, and the second sets out from the
    // start's own references.
    walkBreadthFirst((start.*links)(), visited, [&](const DWFPropertySet& set, Sets& queue) {
        found = set.findProperty(name_, category_);
        if (!found && (includeClosed_ || !set.closed())) append(queue, (set.*links)());
        return found != nullptr;
    });
    return found;
}

DWFPropertySet* DWFPropertySetFinder::search(const DWFPropertySet& start) {
    // A set is searched in two steps, its sub-sets and then its references, with everything below
    // the sub-sets in between.
    struct Step {
        const DWFPropertySet* set;
        bool references;
    };
    std::vector<Step> steps{{&start, false}};
    while (!steps.empty()) {
        const Step step = steps.back();
        steps.pop_back();
        if (!step.references) {
            if (!searched_.insert(step.set).second) continue;
            // Pushed before the sub-sets, so it is popped after everything below them. If the
            // start owns A and refers to R, and A refers to B, then B is compared before R.
            steps.push_back({step.set, true});
        }

        const Sets below = step.references ? step.set->referencedSets() : step.set->subSets();
        for (DWFPropertySet* set : below) {
            if (set != &start && matches(*set)) return set;
        }
        std::for_each(below.rbegin(), below.rend(), [&](DWFPropertySet* set) {
            steps.push_back({set, false});
        });
    }
    return nullptr;
}

bool DWFPropertySetFinder::matches(const DWFPropertySet& set) const {
    switch (kind_) {
        case DWFPropertySet::eKeyID: return set.id() == key_;
        case DWFPropertySet::eKeySchemaID: return set.schemaID() == key_;
        case DWFPropertySet::eKeySetID: return set.setID() == key_;
    }
    return false;
}

template <class Take>
void DWFPropertyCollector::forEachOpenSet(const DWFPropertySet& start, const Take& take) {
    const auto visit = [&](const DWFPropertySet& set, Sets& queue) {
        if (includeClosed_ || !set.closed()) {
            take(set);
            appendAllBelow(queue, set);
        }
        return false;
    };
    // Marking the start keeps a loop from taking it a second time. It is taken, and its links are
    // followed, even when it is closed.
    visited_.insert(&start);
    take(start);
    walkBreadthFirst(start.subSets(), visited_, visit);
    walkBreadthFirst(start.referencedSets(), visited_, visit);
}

void DWFPropertyCollector::addUnlessHidden(DWFProperty& property) {
    // The keys are views of the property's texts, not copies, so those texts must stay alive and
    // unchanged until collecting is done. The first property with a key is kept, which makes the
    // order of the walk matter.
    if (keys_.emplace(property.category(), property.name()).second) {
        properties_.push_back(&property);
    }
}

void DWFPropertyCollector::_collectAllProperties(const DWFPropertySet& start) {
    forEachOpenSet(start, [&](const DWFPropertySet& set) {
        for (DWFProperty* property : set.propertiesInOrder()) addUnlessHidden(*property);
    });
}

void DWFPropertyCollector::_collectProperties(const DWFPropertySet& start,
                                              const DWFString& category) {
    forEachOpenSet(start, [&](const DWFPropertySet& set) {
        // To a container the empty category means all of them.
        for (DWFProperty* property : set.propertiesByName(category)) {
            if (property->category() == category) addUnlessHidden(*property);
        }
    });
}

void DWFPropertyCollector::_collectPropertySets(const DWFPropertySet& start) {
    Sets first;
    appendAllBelow(first, start);
    // A record made for this call, unlike `visited_`, forgets what earlier starts have listed. It
    // holds the start so that a loop does not list it.
    VisitedSets listed{&start};
    walkBreadthFirst(std::move(first), listed, [&](DWFPropertySet& set, Sets& queue) {
        sets_.push_back(&set);
        if (includeClosed_ || !set.closed()) appendAllBelow(queue, set);
        return false;
    });
}

std::unique_ptr<DWFPropertySet::PropertyIterator> DWFPropertyCollector::takeProperties() {
    return iteratorOver(std::move(properties_));
}

std::unique_ptr<DWFPropertySet::PropertySetIterator> DWFPropertyCollector::takeSets() {
    return iteratorOver(std::move(sets_));
}

}  // namespace DWFModel
