/*
 * Gives property containers an identity, typed links to further sets, graph-wide lookups and an
 * XML form. Containers are checked to be property sets before they are added, referenced or
 * copied, and the later static casts rest on that. Each lookup sets up a finder or collector of
 * its own and starts it at this set. The content pointer passes down through owned sets only,
 * while referenced sets keep their own and are written merely as ids.
 */
#include "dwf/package/content/PropertySet.h"

#include <algorithm>

#include "dwf/package/content/PropertySearch.h"
#include "dwf/package/reader/XMLAttributes.h"
#include "dwf/package/writer/XMLSerializer.h"

namespace DWFModel {

using namespace DWFCore;

namespace {

constexpr const char16_t* kCannotAdd =
    u"Property sets only accept property set derived classes as containers to add.";
constexpr const char16_t* kCannotReference =
    u"Property sets only accept property set derived classes as containers to reference.";

/// A failure names the operation that called it.
DWFPropertySet& checkedSet(DWFPropertyContainer* container, const char16_t* refusal,
                           platform::SourceLocation place = platform::SourceLocation::current()) {
    // The cast of a null pointer gives null, so a missing container is refused just like one of
    // another type.
    auto* const set = dynamic_cast<DWFPropertySet*>(container);
    if (!set) throw DWFInvalidArgumentException(refusal, place);
    return *set;
}

/// For containers that a set holds, which were all checked on their way in.
std::vector<DWFPropertySet*> asSets(const DWFPropertyContainer::Borrowed& containers) {
    std::vector<DWFPropertySet*> sets(containers.size());
    std::ranges::transform(containers, sets.begin(), [](DWFPropertyContainer* container) {
        return static_cast<DWFPropertySet*>(container);
    });
    return sets;
}

}  // namespace

void DWFPropertySet::setContent(DWFContent* content) {
    // A set that already has this content is taken to have passed it on, so its sub-sets are not
    // visited again. Hence a set must receive the content before or when it joins its owner, as
    // the adding methods see to.
    if (!content || content == content_) return;
    content_ = content;
    for (const auto& set : ownedPropertyContainers()) {
        static_cast<DWFPropertySet&>(*set).setContent(content);
    }
}

DWFProperty* DWFPropertySet::findProperty(const DWFString& name, const DWFString& category,
                                          bool includeClosed) const {
    return DWFPropertyFinder(name, category, includeClosed).search(*this);
}

auto DWFPropertySet::getAllProperties(bool includeClosed) const
    -> std::unique_ptr<PropertyIterator> {
    // Each call begins with an empty record of visited sets, so one lookup has no effect on the
    // next.
    DWFPropertyCollector collector(includeClosed);
    collector._collectAllProperties(*this);
    return collector.takeProperties();
}

auto DWFPropertySet::getProperties(const DWFString& category, bool includeClosed) const
    -> std::unique_ptr<PropertyIterator> {
    DWFPropertyCollector collector(includeClosed);
    collector._collectProperties(*this, category);
    return collector.takeProperties();
}

auto DWFPropertySet::getPropertySets(bool includeClosed) const
    -> std::unique_ptr<PropertySetIterator> {
    DWFPropertyCollector collector(includeClosed);
    collector._collectPropertySets(*this);
    return collector.takeSets();
}

DWFPropertySet* DWFPropertySet::findPropertySet(const DWFString& key, KeyKind kind) const {
    return DWFPropertySetFinder(key, kind).search(*this);
}

DWFProperty* DWFPropertySet::findPropertyInSet(const DWFString& key, const DWFString& name,
                                               const DWFString& category, KeyKind kind) const {
    const DWFPropertySet* const set = findPropertySet(key, kind);
    // The set found becomes the start of a new search. Even if it is closed, its own sub-sets and
    // references are followed; only closed sets reached from there stop the search.
    return set ? set->findProperty(name, category, false) : nullptr;
}

DWFPropertySet* DWFPropertySet::addPropertySet(std::unique_ptr<DWFPropertySet> set) {
    DWFPropertySet* const added = set.get();
    if (added) {
        // Without a content of its own this set passes null, which `setContent` ignores, so the
        // added set keeps the one it had.
        added->setContent(content_);
        added->parent_ = this;
    }
    // The base is called directly because the override in this class would refuse null and leaves
    // the parent unset. The raw pointer was taken beforehand, since the move empties `set`.
    DWFPropertyContainer::addPropertyContainer(std::move(set));
    return added;
}

DWFPropertySet* DWFPropertySet::addPropertySet(const DWFString& label) {
    return addPropertySet(std::make_unique<DWFPropertySet>(label));
}

void DWFPropertySet::referencePropertySet(DWFPropertySet& set) {
    // The parameter type already proves what `checkedSet` would test, so the base is called
    // directly. A reference confers no ownership, and neither content nor parent changes.
    DWFPropertyContainer::referencePropertyContainer(set);
}

void DWFPropertySet::addPropertyContainer(std::unique_ptr<DWFPropertyContainer> container) {
    checkedSet(container.get(), kCannotAdd).setContent(content_);
    DWFPropertyContainer::addPropertyContainer(std::move(container));
}

void DWFPropertySet::referencePropertyContainer(DWFPropertyContainer& container) {
    DWFPropertyContainer::referencePropertyContainer(checkedSet(&container, kCannotReference));
}

void DWFPropertySet::copyProperties(DWFPropertyContainer& source, bool takeContainers,
                                    bool keepAsReferences) {
    Borrowed taken;
    Borrowed all;
    // Listed before the copy, while the source still owns them; the list is needed again
    // afterwards. It stays empty when no containers are to be taken, and then no set changes its
    // content or parent.
    if (takeContainers) source.getOwnedPropertyContainers(taken);
    source.getAllPropertyContainers(all);
    // All checks come before the copy, so a refusal leaves both containers as they were.
    for (DWFPropertyContainer* container : taken) checkedSet(container, kCannotAdd);
    for (DWFPropertyContainer* container : all) checkedSet(container, kCannotReference);

    DWFPropertyContainer::copyProperties(source, takeContainers, keepAsReferences);
    for (DWFPropertySet* set : asSets(taken)) {
        set->setContent(content_);
        // Only a set that had a parent gets the new one. If the source got A through
        // `addPropertySet` and B through `addPropertyContainer`, A's parent becomes this set and
        // B's stays null.
        if (set->parent()) set->parent_ = this;
    }
}

std::vector<DWFPropertySet*> DWFPropertySet::subSets() const {
    Borrowed containers;
    getOwnedPropertyContainers(containers);
    return asSets(containers);
}

std::vector<DWFPropertySet*> DWFPropertySet::referencedSets() const {
    Borrowed containers;
    getReferencedPropertyContainers(containers);
    return asSets(containers);
}

void DWFPropertySet::parseAttributeList(const char** attributes, tUnresolvedList& unresolved) {
    readAttributes(required(attributes), kNoPrefixes,
                   {
                       {"id", [&](const char* value) { setId(value); }},
                       {"label", label_},
                       {"schemaId", schemaID_},
                       {"setId", setID_},
                       {"closed", exactFlag(closed_)},
                       {"refs", deferTo(unresolved, kSetRefs)},
                   });
}

void DWFPropertySet::serializeIds(DWFXMLSerializer& serializer, std::u16string_view name,
                                  const Borrowed& targets) {
    // The ids go through `assuredId`, as the "id" attribute does, so a set can be referred to
    // before its own element is written.
    serializer.addListAttribute(
        name, targets, [&](DWFPropertyContainer* target) { return target->assuredId(serializer); });
}

void DWFPropertySet::_serializeAttributes(DWFXMLSerializer& serializer, XMLFlags) {
    serializer.addAttribute(u"id", assuredId(serializer));
    serializer.addAttribute(u"label", label_);
    serializer.addAttribute(u"schemaId", schemaID_);
    serializer.addAttribute(u"setId", setID_);
    // Left out when false, which is also the value of a set that has read no such attribute.
    if (closed_) serializer.addAttribute(u"closed", u"true");
    serializeLinks(serializer, u"refs", referencedSets());
}

void DWFPropertySet::_serializeXML(DWFXMLSerializer& serializer, XMLFlags flags) {
    const bool ownElement = !(flags & XMLFlag::ElementOpen);
    // The flag speaks of this set's element alone. Passed on, it would make each sub-set leave out
    // its own element and attributes, and its properties would run together with those of this
    // set.
    flags &= ~XMLFlags{XMLFlag::ElementOpen};

    if (ownElement) {
        const bool prefixed = flags & XMLFlag::PrefixedForms;
        serializer.startElement(u"Properties",
                                prefixed ? propertySerializer().namespaceXML(flags) : u"");
        _serializeAttributes(serializer, flags);
    }
    for (DWFProperty* property : propertiesInOrder()) property->serializeXML(serializer, flags);
    // Only owned sets are written inside this one. Referenced sets appear as ids in "refs", so a
    // loop of references cannot make the writing endless.
    for (DWFPropertySet* set : subSets()) set->_serializeXML(serializer, flags);
    if (ownElement) serializer.endElement();
}

}  // namespace DWFModel
