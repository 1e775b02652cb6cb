#include "dwf/presentation/utility/PresentationContainer.h"

#include <algorithm>
#include <type_traits>
#include <utility>

#include "dwf/package/reader/XMLAttributes.h"
#include "dwf/package/writer/XMLSerializer.h"
#include "dwf/presentation/ContentPresentation.h"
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
    explicit BorrowingIterator(const std::vector<std::unique_ptr<Element>>& owned)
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
    if (auto* const container = holder()) return container->rename(*this, DWFString(id));
    id_ = id;
}

template <class Element>
const DWFString& DWFPresentationElement<Element>::ensureID(DWFXMLSerializer& serializer) {
    if (id_.empty()) setID(serializer.nextUUID(true));
    return id_;
}

template <class Element>
void DWFPresentationElement<Element>::readIdentity(const char** attributes) {
    readAttributes(required(attributes), kNoPrefixes,
                   {{"id", [&](const char* value) { setID(value); }}, {"label", label_}});
}

template <class Element>
void DWFPresentationElement<Element>::writeIdentity(DWFXMLSerializer& serializer) {
    serializer.addAttribute(u"id", ensureID(serializer));
    serializer.addAttribute(u"label", label_);
}

template <class Element>
DWFPresentationContainer<Element>::DWFPresentationContainer() = default;

template <class Element>
DWFPresentationContainer<Element>::~DWFPresentationContainer() = default;

template <class Element>
bool DWFPresentationContainer<Element>::ByID::operator()(const Held* left,
                                                         const Held* right) const {
    const int order = left->id_.view().compare(right->id_.view());
    return order != 0 ? order < 0 : left->serial_ < right->serial_;
}

template <class Element>
Element* DWFPresentationContainer<Element>::add(std::unique_ptr<Element> element) {
    if (!element) throw DWFInvalidArgumentException(kTexts<Element>.nullElement);
    Held& added = *element;
    added.owner_ = this;

    // With its serial still 0, the newcomer sorts just before its first namesake.
    const auto next = index_.lower_bound(&added);
    if (!added.id_.empty() && next != index_.end() && (*next)->id_ == added.id_) {
        std::unique_ptr<Element>& slot = slotOf(**next);
        added.serial_ = (*next)->serial_;
        auto entry = index_.extract(next);
        entry.value() = &added;
        index_.insert(std::move(entry));
        slot = std::move(element);
        return slot.get();
    }

    if (elements_.size() == elements_.capacity()) elements_.reserve(2 * elements_.size() + 1);
    added.serial_ = empty() ? 1 : elements_.back()->serial_ + 1;
    index_.insert(next, &added);
    return elements_.emplace_back(std::move(element)).get();
}

template <class Element>
std::unique_ptr<DWFIterator<Element*>> DWFPresentationContainer<Element>::get() const {
    return makeIterator<BorrowingIterator<Element>>(elements_);
}

template <class Element>
std::unique_ptr<Element> DWFPresentationContainer<Element>::remove(Element* element,
                                                                   bool deleteIt) {
    if (!element || element->holder() != this) return nullptr;

    std::unique_ptr<Element>& slot = slotOf(*element);
    std::unique_ptr<Element> removed = std::move(slot);
    elements_.erase(elements_.begin() + (&slot - elements_.data()));
    index_.erase(element);
    removed->serial_ = 0;
    if constexpr (std::is_same_v<Element, DWFContentPresentationView>) removed->owner_ = {};
    return deleteIt ? nullptr : std::move(removed);
}

template <class Element>
std::unique_ptr<Element>& DWFPresentationContainer<Element>::slotOf(const Held& element) {
    return *std::ranges::lower_bound(elements_, element.serial_, {},
                                     [](const auto& held) { return held->serial_; });
}

template <class Element>
void DWFPresentationContainer<Element>::rename(Held& element, DWFString&& id) {
    auto entry = index_.extract(&element);
    element.id_ = std::move(id);
    index_.insert(std::move(entry));
}

template <class Element>
void DWFPresentationContainer<Element>::_serializeXML(DWFXMLSerializer& serializer,
                                                      XMLFlags flags) {
    const bool wrapped = (flags & XMLFlag::Presentation) && !empty();
    if (wrapped) {
        serializer.startElement(kTexts<Element>.wrapper, flags & XMLFlag::Descriptor
                                                             ? serializer_.namespaceXML(flags)
                                                             : DWFString());
    }
    for (const auto& element : elements_) element->serializeXML(serializer, flags);
    if (wrapped) serializer.endElement();
}

#define DWF_DEFINE_CONTAINER(Container, Element, addName, removeName)                 \
    template class DWFPresentationElement<Element>;                                   \
    template class DWFPresentationContainer<Element>;                                 \
    Element* Container::addName(std::unique_ptr<Element> element) {                   \
        return add(std::move(element));                                               \
    }                                                                                 \
    std::unique_ptr<Element> Container::removeName(Element* element, bool deleteIt) { \
        return remove(element, deleteIt);                                             \
    }

DWF_DEFINE_CONTAINER(DWFContentPresentationContainer, DWFContentPresentation, addPresentation,
                     removePresentation)
DWF_DEFINE_CONTAINER(DWFContentPresentationViewContainer, DWFContentPresentationView, addView,
                     removeView)
DWF_DEFINE_CONTAINER(DWFContentPresentationNodeContainer, DWFContentPresentationNode, addNode,
                     removeNode)
DWF_DEFINE_CONTAINER(DWFPropertyReferenceContainer, DWFPropertyReference, addPropertyReference,
                     removePropertyReference)

}  // namespace DWFModel
