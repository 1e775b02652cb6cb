/*
 * Implements the owning, ordered lists for presentations, views, nodes and property references,
 * and the id and label that their elements share. Three things must agree at all times: the
 * position in the vector, the element's own place_, which counts from 1, and the index from id
 * hash to element. add, remove and rename are where they change together, and setID goes through
 * rename while an element is held. An element without an id is in the vector but not in the index.
 */
#include "dwf/presentation/utility/PresentationContainer.h"

#include <span>
#include <type_traits>
#include <utility>
#include <vector>

#include "dwf/package/reader/XMLAttributes.h"
#include "dwf/package/writer/XMLSerializer.h"
#include "dwf/presentation/ContentPresentation.h"
#include "dwf/presentation/utility/IdIndex.h"
#include "dwfcore/VectorIterator.h"

namespace DWFModel {

using namespace DWFCore;

namespace {

struct Texts {
    const char16_t* wrapper;
    const char16_t* nullElement;
    const char16_t* emptyID;  ///< Null where an empty id is allowed.
};

template <class Element>
constexpr Texts kTexts{};
template <>
constexpr Texts kTexts<DWFContentPresentation>{
    u"Presentations", u"A non-null presentation must be provided",
    u"A null id cannot be assigned to a content presentation"};
template <>
constexpr Texts kTexts<DWFContentPresentationView>{
    u"Views", u"A non-null view must be provided",
    u"A null id cannot be assigned to a content presentation view"};
template <>
constexpr Texts kTexts<DWFContentPresentationNode>{
    u"Nodes", u"A non-null node must be provided",
    u"A null id cannot be assigned to a content presentation node"};
template <>
constexpr Texts kTexts<DWFPropertyReference>{
    u"PropertyReferences", u"A non-null property reference must be provided", nullptr};

/// An iterator over the plain pointers of a list of owning ones.
template <class Element>
class BorrowingIterator final : public DWFVectorIterator<Element*> {
public:
    // The pointers are copied, so adding or removing during a walk does not disturb it. A deleted
    // element must not be reached through an iterator made earlier.
    explicit BorrowingIterator(std::span<const std::unique_ptr<Element>> owned)
        : DWFVectorIterator<Element*>({}) {
        for (const auto& element : owned) this->elements().push_back(element.get());
    }
};

}  // namespace

template <class Element>
void DWFPresentationElement<Element>::setID(const DWFString& id) {
    if (id.empty() && kTexts<Element>.emptyID) {
        throw DWFInvalidArgumentException(kTexts<Element>.emptyID);
    }
    // A held element is filed under its id, so the container has to make the change. The copy is
    // made before the call, so failing to allocate it changes nothing.
    if (auto* const container = holder()) return container->rename(*this, DWFString(id));
    id_ = id;
}

template <class Element>
const DWFString& DWFPresentationElement<Element>::ensureID(DWFXMLSerializer& serializer) {
    // Goes through setID and not straight to id_, so that a held element is also filed under its
    // new id.
    if (id_.empty()) setID(serializer.nextUUID(true));
    return id_;
}

template <class Element>
void DWFPresentationElement<Element>::readIdentity(const char** attributes) {
    // An id that is present but empty throws for the kinds that require one, whereas a missing id
    // leaves the present one alone.
    readAttributes(required(attributes), kNoPrefixes,
                   {{"id", [&](const char* value) { setID(value); }}, {"label", label_}});
}

template <class Element>
void DWFPresentationElement<Element>::writeIdentity(DWFXMLSerializer& serializer) {
    serializer.addAttribute(u"id", ensureID(serializer));
    serializer.addAttribute(u"label", label_);
}

template <class Element>
struct DWFPresentationContainer<Element>::Contents {
    explicit Contents(DWFPresentationContainer& owner) : serializer(owner) {}

    std::vector<std::unique_ptr<Element>> elements;
    DWFIdIndex<Held*> index;  ///< Of those that have an id.
    DWFXMLFace<DWFPresentationContainer> serializer;
};

template <class Element>
DWFPresentationContainer<Element>::DWFPresentationContainer() = default;

template <class Element>
DWFPresentationContainer<Element>::~DWFPresentationContainer() = default;

template <class Element>
auto DWFPresentationContainer<Element>::contents() -> Contents& {
    // Made on first use, so an unused container costs little. Methods that can run before that,
    // such as empty and get, must allow for a null contents_.
    if (!contents_) contents_ = std::make_unique<Contents>(*this);
    return *contents_;
}

template <class Element>
bool DWFPresentationContainer<Element>::empty() const {
    return !contents_ || contents_->elements.empty();
}

template <class Element>
DWFXMLSerializable& DWFPresentationContainer<Element>::listSerializer() {
    return contents().serializer;
}

// There can be several, since `setID` displaces nothing.
template <class Element>
auto DWFPresentationContainer<Element>::firstWithID(const DWFString& id, std::uint64_t hash) const
    -> Held* {
    Held* first = nullptr;
    // A hash can match by chance, so the ids are compared as well. The index visits in no set
    // order, so the lowest place decides which namesake comes first.
    contents_->index.forEach(hash, [&](Held* held) {
        if (held->id_ == id && (!first || held->place_ < first->place_)) first = held;
    });
    return first;
}

template <class Element>
Element* DWFPresentationContainer<Element>::add(std::unique_ptr<Element> element) {
    // An element with a known id takes over the place of its namesake, which is deleted; any other
    // goes to the end. With a, b and c held, adding another b puts it at place 2, and the list
    // still has three elements.
    if (!element) throw DWFInvalidArgumentException(kTexts<Element>.nullElement);
    auto& elements = contents().elements;
    auto& index = contents().index;
    Held& added = *element;
    added.owner_ = this;
    // Room is made before anything is changed, so the insert at the end cannot fail and leave an
    // element that is listed but not filed.
    index.makeRoom();

    const std::uint64_t hash = hashOfID(added.id_);
    Held* const namesake = firstWithID(added.id_, hash);
    if (namesake) {
        added.place_ = namesake->place_;
        // The index holds plain pointers, so the namesake must leave it before the assignment to
        // its slot deletes it.
        index.erase(hash, namesake);
    } else {
        // Taken before emplace_back makes the list longer: with three elements the new one gets
        // place 4, which is position 3 in the vector.
        added.place_ = elements.size() + 1;
    }
    std::unique_ptr<Element>& slot = namesake ? slotOf(*namesake) : elements.emplace_back();
    slot = std::move(element);
    if (!added.id_.empty()) index.insert(hash, &added);
    return slot.get();
}

template <class Element>
std::unique_ptr<DWFIterator<Element*>> DWFPresentationContainer<Element>::get() const {
    using Owned = std::span<const std::unique_ptr<Element>>;
    return makeIterator<BorrowingIterator<Element>>(empty() ? Owned() : Owned(contents_->elements));
}

template <class Element>
std::unique_ptr<Element> DWFPresentationContainer<Element>::remove(Element* element,
                                                                   bool deleteIt) {
    // Null, an element of another container and one that was already removed all give null. The
    // pointer itself must still refer to a living element, since it is followed here.
    if (!element || element->holder() != this) return nullptr;

    // The entry is found by the hash of the current id. An element without an id was never filed,
    // and the search in erase relies on finding its pair.
    if (!element->id_.empty()) contents_->index.erase(hashOfID(element->id_), element);
    auto& elements = contents_->elements;
    // Moved out first, because erasing the slot would otherwise delete the element, whose place_
    // is still needed.
    std::unique_ptr<Element> removed = std::move(slotOf(*element));
    elements.erase(elements.begin() + static_cast<std::ptrdiff_t>(removed->place_ - 1));
    // Everything behind the gap moves up by one: after b is removed from a, b, c and d, c goes
    // from place 3 to 2 and d from 4 to 3. Removal therefore takes time in proportion to the
    // elements that follow.
    for (std::size_t at = removed->place_ - 1; at < elements.size(); ++at) --elements[at]->place_;
    // Places start at 1, so 0 marks an element that is in no list. Except for views, owner_ is
    // still set after removal and does not by itself show that an element is held.
    removed->place_ = 0;
    if constexpr (std::is_same_v<Element, DWFContentPresentationView>) removed->owner_ = {};
    // With deleteIt the element dies with the local pointer on return, so null does not tell a
    // deletion from a refusal.
    return deleteIt ? nullptr : std::move(removed);
}

template <class Element>
std::unique_ptr<Element>& DWFPresentationContainer<Element>::slotOf(const Held& element) {
    // Only for a held element: a place of 0 would wrap around to a position far outside the
    // vector.
    return contents_->elements[element.place_ - 1];
}

template <class Element>
void DWFPresentationContainer<Element>::rename(Held& element, DWFString&& id) {
    auto& index = contents_->index;
    const std::uint64_t hash = hashOfID(id);
    // Whatever may need memory comes before the first change. From here the old entry is erased
    // while id_ still gives its hash, and the new one goes into room that is already there.
    index.makeRoom();
    if (!element.id_.empty()) index.erase(hashOfID(element.id_), &element);
    element.id_ = std::move(id);
    if (!element.id_.empty()) index.insert(hash, &element);
}

template <class Element>
void DWFPresentationContainer<Element>::_serializeXML(DWFXMLSerializer& serializer,
                                                      XMLFlags flags) {
    // An empty list writes no wrapper. Outside the presentation form there is none either, but the
    // elements are still visited, as they may have work to do without writing.
    const bool wrapped = (flags & XMLFlag::Presentation) && !empty();
    if (wrapped) {
        serializer.startElement(kTexts<Element>.wrapper, flags & XMLFlag::Descriptor
                                                             ? listSerializer().namespaceXML(flags)
                                                             : DWFString());
    }
    // contents_ is not checked because the serializer that leads here is itself part of the
    // contents.
    for (const auto& element : contents_->elements) element->serializeXML(serializer, flags);
    if (wrapped) serializer.endElement();
}

// NOLINTBEGIN(bugprone-macro-parentheses): the arguments are names of types.
#define DWF_DEFINE_CONTAINER(Container, Element, addName, removeName)                 \
    template class DWFPresentationElement<Element>;                                   \
    template class DWFPresentationContainer<Element>;                                 \
    Element* Container::addName(std::unique_ptr<Element> element) {                   \
        return add(std::move(element));                                               \
    }                                                                                 \
    std::unique_ptr<Element> Container::removeName(Element* element, bool deleteIt) { \
        return remove(element, deleteIt);                                             \
    }
// NOLINTEND(bugprone-macro-parentheses)

DWF_DEFINE_CONTAINER(DWFContentPresentationContainer, DWFContentPresentation, addPresentation,
                     removePresentation)
DWF_DEFINE_CONTAINER(DWFContentPresentationViewContainer, DWFContentPresentationView, addView,
                     removeView)
DWF_DEFINE_CONTAINER(DWFContentPresentationNodeContainer, DWFContentPresentationNode, addNode,
                     removeNode)
DWF_DEFINE_CONTAINER(DWFPropertyReferenceContainer, DWFPropertyReference, addPropertyReference,
                     removePropertyReference)

}  // namespace DWFModel
