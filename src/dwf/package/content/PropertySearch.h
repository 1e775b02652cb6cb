#pragma once

#include <memory>
#include <set>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "dwf/package/content/PropertySet.h"

// The walks behind the lookups of property sets and content elements. None recurses.
//
// Each object serves one lookup, which may start from several sets in turn: an element and then all
// that it inherits from. It remembers where it has been, so sets that they share are walked once.
namespace DWFModel {

using VisitedSets = std::unordered_set<const DWFPropertySet*>;

/// Calls `visit` with each set of `queue` that is not yet in `visited`, until it returns true.
/// `visit` is also given the queue, to append the sets that follow.
template <class Set, class Visit>
void walkBreadthFirst(std::vector<Set*> queue, VisitedSets& visited, const Visit& visit) {
    for (std::size_t next = 0; next < queue.size(); ++next) {
        Set& set = *queue[next];
        if (visited.insert(&set).second && visit(set, queue)) return;
    }
}

/// Searches as `DWFPropertySet::findProperty` says. It borrows its texts.
class DWFPropertyFinder {
public:
    DWFPropertyFinder(const DWFCore::DWFString& name, const DWFCore::DWFString& category,
                      bool includeClosed)
        : name_(name), category_(category), includeClosed_(includeClosed) {}

    DWFProperty* search(const DWFPropertySet& start);

private:
    using Links = std::vector<DWFPropertySet*> (DWFPropertySet::*)() const;

    DWFProperty* searchAlong(Links links, const DWFPropertySet& start, VisitedSets& visited) const;

    const DWFCore::DWFString& name_;
    const DWFCore::DWFString& category_;
    bool includeClosed_;

    // Two, because a set that was passed as a sub-set has not had its references followed.
    VisitedSets asSubSets_;
    VisitedSets asReferences_;
};

/// Searches as `DWFPropertySet::findPropertySet` says. It borrows its key.
class DWFPropertySetFinder {
public:
    DWFPropertySetFinder(const DWFCore::DWFString& key, DWFPropertySet::KeyKind kind)
        : key_(key), kind_(kind) {}

    DWFPropertySet* search(const DWFPropertySet& start);

private:
    bool matches(const DWFPropertySet& set) const;

    const DWFCore::DWFString& key_;
    DWFPropertySet::KeyKind kind_;
    VisitedSets searched_;
};

/// Gathers the results of `getAllProperties`, `getProperties` and `getPropertySets`.
class DWFPropertyCollector {
public:
    explicit DWFPropertyCollector(bool includeClosed) : includeClosed_(includeClosed) {}

    void _collectAllProperties(const DWFPropertySet& start);
    void _collectProperties(const DWFPropertySet& start, const DWFCore::DWFString& category);

    /// A set that several starts lead to is listed for each of them.
    void _collectPropertySets(const DWFPropertySet& start);

    /// Each is null when nothing was collected.
    std::unique_ptr<DWFPropertySet::PropertyIterator> takeProperties();
    std::unique_ptr<DWFPropertySet::PropertySetIterator> takeSets();

private:
    template <class Take>
    void forEachOpenSet(const DWFPropertySet& start, const Take& take);
    void addUnlessHidden(DWFProperty& property);

    bool includeClosed_;
    VisitedSets visited_;
    std::set<std::pair<std::u16string_view, std::u16string_view>> keys_;
    std::vector<DWFProperty*> properties_;
    std::vector<DWFPropertySet*> sets_;
};

}  // namespace DWFModel
