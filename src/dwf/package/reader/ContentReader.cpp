/*
 * Turns the start and end tags of a content document into typed elements and hands them to virtual
 * provide operations. A start tag builds an element and pushes it on open_, and its end tag pops
 * it, so an inner element is provided before the one around it. The depth picks the handler: first
 * the root, then a collection looked up in a table, then its members, then what is nested in them.
 * collection_ is chosen at depth 1 and stays the same for the tags below, which keeps pushes and
 * pops paired.
 */
#include "dwf/package/reader/ContentReader.h"

#include "dwf/package/content/Group.h"
#include "dwf/package/content/Object.h"
#include "dwf/package/reader/XMLAttributes.h"

namespace DWFModel {

using DWFCore::DWFUnexpectedException;

namespace {

using Reader = DWFContentReader;
using Builder = DWFXMLElementBuilder;

// The depths in Content > Classes > Class.
constexpr int kRoot = 0;
constexpr int kCollection = 1;
// In Content > Objects > Object > Object, the outer object has depth 2 and goes through the table,
// while the inner one has depth 3 and goes through startNested and endNested.
constexpr int kMember = 2;

constexpr const char16_t* kNoMemberOpen =
    u"The PropertyContainer stack and UnresolvedList stack should not be empty.";
constexpr const char16_t* kNothingOpen =
    u"The stacks of propertycontainers and unresolved references should not be empty.";

/// Null stays null. A failure names the operation that called it.
template <class Element>
std::unique_ptr<Element> takeAs(
    std::unique_ptr<DWFPropertySet>& set,
    platform::SourceLocation place = platform::SourceLocation::current()) {
    // The type is checked before release(), so on a throw the caller's pointer still owns the
    // element and frees it. After the check the static_cast below cannot meet a wrong type.
    if (set && !dynamic_cast<Element*>(set.get())) {
        throw DWFUnexpectedException(u"Incorrect element type on property container stack.", place);
    }
    return std::unique_ptr<Element>(static_cast<Element*>(set.release()));
}

}  // namespace

/// A child of the root, and what is done at the tags of its members and at its own end.
struct DWFContentReader::Collection {
    std::string_view name;
    std::string_view memberName;
    std::uint32_t flag;
    // Pushes the entry that endMember pops, so a row has to pair a builder with the provide
    // operation for the same element type.
    void (Reader::*startMember)(const char**);
    void (Reader::*endMember)();
    // Null where the collection has no closing step of its own, as for SharedProperties;
    // notifyEndElement tests for that.
    void (Reader::*end)();
};

DWFContentReader::DWFContentReader(DWFPackageReader* packageReader, std::uint32_t providerFlags)
    : DWFXMLReader(packageReader, providerFlags) {}

DWFContentReader::~DWFContentReader() = default;

// An unknown name and a collection whose flag is not wanted both give null, so the members of
// either are passed over in the same way.
auto DWFContentReader::collectionNamed(std::string_view name) const -> const Collection* {
    // Static, because collection_ keeps a pointer to a row after this call has returned.
    static constexpr Collection kCollections[] = {
        {"Classes", "Class", eProvideClasses, &Reader::push<&Builder::buildClass>,
         &Reader::_provideClass, &Reader::resolveClasses},
        {"Features", "Feature", eProvideFeatures, &Reader::push<&Builder::buildFeature>,
         &Reader::_provideFeature, &Reader::resolveFeatures},
        {"Entities", "Entity", eProvideEntities, &Reader::push<&Builder::buildEntity>,
         &Reader::_provideEntity, &Reader::resolveEntities},
        {"Objects", "Object", eProvideObjects, &Reader::push<&Builder::buildObject>,
         &Reader::_provideObject, &Reader::resolveObjects},
        {"Groups", "Group", eProvideGroups, &Reader::push<&Builder::buildGroup>,
         &Reader::_provideGroup, &Reader::resolveGroups},
        {"SharedProperties", "Properties", eProvideSharedProperties,
         &Reader::push<&Builder::buildPropertySet>, &Reader::_provideSharedProperty, nullptr},
    };
    for (const Collection& collection : kCollections) {
        if (collection.name == name && wants(collection.flag)) return &collection;
    }
    return nullptr;
}

void DWFContentReader::notifyStartElement(const char* name, const char** attributes) {
    const std::string_view local = localName(name, kDwfPrefix);
    // Nested tags are handled without asking whether their collection is read. A "Property" in a
    // skipped one finds no open set and is dropped.
    if (depth() > kMember) {
        startNested(local, attributes);
    } else if (depth() == kRoot) {
        startRoot(local, attributes);
    } else if (depth() == kCollection) {
        // This also replaces the row of the previous collection, which stays set after its end
        // tag.
        collection_ = knownRoot_ ? collectionNamed(local) : nullptr;
    } else if (collection_ && local == collection_->memberName) {
        (this->*collection_->startMember)(attributes);
    }
}

void DWFContentReader::notifyEndElement(const char* name) {
    if (depth() > kMember) {
        endNested(localName(name, kDwfPrefix));
    } else if (depth() == kRoot) {
        // Runs before reset(), so an override still sees the flags and filter of this document. It
        // is reached for an unknown root too.
        resolvePropertySets();
        reset();
    } else if (collection_ && depth() == kMember) {
        (this->*collection_->endMember)();
    } else if (collection_ && collection_->end) {
        (this->*collection_->end)();
    }
}

// knownRoot_ can keep its old value, since startRoot sets it again before a collection is looked
// up.
void DWFContentReader::reset() noexcept {
    collection_ = nullptr;
    open_.clear();
    setProviderFlags(eProvideAll);
    setFilter(nullptr);
}

void DWFContentReader::startRoot(std::string_view name, const char** attributes) {
    open_.clear();  // The document before may have been cut off anywhere.
    knownRoot_ = name == "Content";
    if (!knownRoot_ || !wants(eProvideVersion)) return;

    forEachAttribute(attributes, kDwfPrefix, "version",
                     [this](const char* value) { provide(&Reader::provideVersion, value); });
}

// Looks at the outermost collection, not at the direct parent. An "Object" nested in an Entity is
// therefore ignored, while one inside the "Properties" of an Object is still pushed, and
// _provideChildObject rejects it at its end tag.
bool DWFContentReader::isChildObject(std::string_view name) const {
    return name == "Object" && collection_ && collection_->flag == eProvideObjects;
}

void DWFContentReader::startNested(std::string_view name, const char** attributes) {
    if (name == "Property") {
        // A property whose owner the builder declined is not even built.
        if (open_.empty() || !open_.back().set) return;
        if (auto property = builder().buildProperty(attributes)) {
            open_.back().set->addProperty(std::move(property));
        }
    } else if (name == "Properties") {
        push<&Builder::buildPropertySet>(attributes);
    } else if (isChildObject(name)) {
        push<&Builder::buildObject>(attributes);
    }
}

void DWFContentReader::endNested(std::string_view name) {
    if (name == "Properties") {
        _providePropertySet();
    } else if (isChildObject(name)) {
        _provideChildObject();
    }
}

// An element that builds nothing has its entry too, so that its end tag takes no other's.
template <auto kBuild>
void DWFContentReader::push(const char** attributes) {
    Open element;
    // The builder's typed result is stored as a DWFPropertySet, so one stack can hold all element
    // kinds. takeAs recovers the type at the end tag.
    element.set = (builder().*kBuild)(attributes, element.unresolved);
    open_.push_back(std::move(element));
}

// The entry is moved out before pop_back() destroys its slot, so the caller owns the element and
// its list of ids.
auto DWFContentReader::pop(const char16_t* noneOpen, platform::SourceLocation place) -> Open {
    if (open_.empty()) throw DWFUnexpectedException(noneOpen, place);
    Open element = std::move(open_.back());
    open_.pop_back();
    return element;
}

void DWFContentReader::_provideClass() {
    _provideMember<DWFClass, &Reader::provideClass>();
}

void DWFContentReader::_provideFeature() {
    _provideMember<DWFFeature, &Reader::provideFeature>();
}

void DWFContentReader::_provideEntity() {
    _provideMember<DWFEntity, &Reader::provideEntity>();
}

void DWFContentReader::_provideObject() {
    _provideMember<DWFObject, &Reader::provideObject>();
}

void DWFContentReader::_provideGroup() {
    _provideMember<DWFGroup, &Reader::provideGroup>();
}

void DWFContentReader::_provideSharedProperty() {
    _provideMember<DWFPropertySet, &Reader::provideSharedProperty>();
}

// The default location is evaluated in the wrapper that calls this, so a failure names
// _provideClass, for example, and not this shared template. It is passed on to both steps that can
// throw.
template <class Element, auto kProvide>
void DWFContentReader::_provideMember(platform::SourceLocation place) {
    Open member = pop(kNoMemberOpen, place);
    provide(kProvide, takeAs<Element>(member.set, place), member.unresolved);
}

void DWFContentReader::_provideChildObject() {
    Open child = pop(kNothingOpen);
    // With the child popped, the top entry is the element around it. For Objects > Foo > Object
    // nothing was pushed for Foo, so the stack is empty and the parent is null.
    DWFPropertySet* const container = open_.empty() ? nullptr : open_.back().set.get();
    auto* const parent = dynamic_cast<DWFObject*>(container);
    if (container && !parent) {
        throw DWFUnexpectedException(
            u"The container at the top of the stack should be a DWFObject.");
    }
    provide(&Reader::provideChildObject, takeAs<DWFObject>(child.set), parent, child.unresolved);
}

void DWFContentReader::_providePropertySet() {
    Open nested = pop(kNothingOpen);
    if (open_.empty()) {
        throw DWFUnexpectedException(
            u"The property container stack should have owner container for the current property "
            u"set.");
    }
    // If the builder declined the container, there is nothing to pass as the reference, and the
    // nested set is destroyed here without being provided.
    if (DWFPropertySet* const container = open_.back().set.get()) {
        provide(&Reader::providePropertySet, std::move(nested.set), *container, nested.unresolved);
    }
}

// The default operations hand the object straight back, so it is not kept. The list of ids belongs
// to a local entry of the calling _provide function, so an override has to copy or move out the
// ids it needs later.
std::unique_ptr<DWFClass> Reader::provideClass(std::unique_ptr<DWFClass> element,
                                               tUnresolvedList&) {
    return element;
}

std::unique_ptr<DWFFeature> Reader::provideFeature(std::unique_ptr<DWFFeature> element,
                                                   tUnresolvedList&) {
    return element;
}

std::unique_ptr<DWFEntity> Reader::provideEntity(std::unique_ptr<DWFEntity> element,
                                                 tUnresolvedList&) {
    return element;
}

std::unique_ptr<DWFObject> Reader::provideObject(std::unique_ptr<DWFObject> element,
                                                 tUnresolvedList&) {
    return element;
}

std::unique_ptr<DWFGroup> Reader::provideGroup(std::unique_ptr<DWFGroup> element,
                                               tUnresolvedList&) {
    return element;
}

std::unique_ptr<DWFPropertySet> Reader::provideSharedProperty(std::unique_ptr<DWFPropertySet> set,
                                                              tUnresolvedList&) {
    return set;
}

// The child is not attached to its parent here; an override that wants the tree has to link the
// two itself.
std::unique_ptr<DWFObject> Reader::provideChildObject(std::unique_ptr<DWFObject> child, DWFObject*,
                                                      tUnresolvedList&) {
    return child;
}

std::unique_ptr<DWFPropertySet> Reader::providePropertySet(std::unique_ptr<DWFPropertySet> set,
                                                           DWFPropertyContainer&,
                                                           tUnresolvedList&) {
    return set;
}

}  // namespace DWFModel
