#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "dwf/package/reader/XMLBuildable.h"
#include "dwf/package/utility/WeakLink.h"
#include "dwf/package/writer/XMLSerializable.h"
#include "dwfcore/Iterator.h"

namespace DWFModel {

class DWFContentPresentation;
class DWFContentPresentationNode;
class DWFContentPresentationView;
class DWFPropertyReference;

template <class Element>
class DWFPresentationContainer;

/// The base of what a `DWFPresentationContainer<Element>` holds.
template <class Element>
class DWFPresentationElement : public DWFXMLBuildable, public DWFXMLSerializable {
public:
    DWFPresentationElement(const DWFPresentationElement&) = delete;
    DWFPresentationElement& operator=(const DWFPresentationElement&) = delete;

    /// One that is still empty when the element is written is made then.
    const DWFCore::DWFString& getID() const { return id_; }

    /// Displaces no sibling. Throws `DWFInvalidArgumentException` for an empty id, unless this is
    /// a property reference.
    void setID(const DWFCore::DWFString& id);

    const DWFCore::DWFString& getLabel() const { return label_; }
    void setLabel(const DWFCore::DWFString& label) { label_ = label; }

    /// The container that this was added to last, while that lives. Of removed elements, only
    /// views forget it.
    DWFPresentationContainer<Element>* getOwner() const { return owner_.get(); }

    /// The container that holds this now, or null.
    DWFPresentationContainer<Element>* holder() const { return place_ ? getOwner() : nullptr; }

    /// The id, which `serializer` supplies if there is none yet.
    const DWFCore::DWFString& ensureID(DWFXMLSerializer& serializer);

protected:
    DWFPresentationElement(const DWFCore::DWFString& label, const DWFCore::DWFString& id)
        : id_(id), label_(label) {}

    /// The attributes "id" and "label".
    void readIdentity(const char** attributes);
    void writeIdentity(DWFXMLSerializer& serializer);

private:
    friend class DWFPresentationContainer<Element>;

    DWFCore::DWFString id_;
    std::size_t place_ = 0;  ///< The place in the container, from 1; 0 while not held.
    DWFCore::DWFString label_;
    WeakLink<DWFPresentationContainer<Element>> owner_;
};

/// Owns elements in order. One that is added takes the place of the first with the same id, which
/// is deleted; one with a new or an empty id goes to the end.
template <class Element>
class DWFPresentationContainer : public WeakLinkTarget {
public:
    virtual ~DWFPresentationContainer();

protected:
    DWFPresentationContainer();

    /// Returns the element, borrowed. Throws `DWFInvalidArgumentException` for null.
    Element* add(std::unique_ptr<Element> element);

    std::unique_ptr<DWFCore::DWFIterator<Element*>> get() const;

    /// Gives the element to the caller. Null when it was deleted instead, or is not held here.
    std::unique_ptr<Element> remove(Element* element, bool deleteIt);

    bool empty() const;

    /// Writes the elements; in a presentation document, inside a wrapper unless there are none.
    DWFXMLSerializable& listSerializer();

private:
    using Held = DWFPresentationElement<Element>;
    friend Held;
    friend class DWFXMLFace<DWFPresentationContainer>;

    struct Contents;

    Contents& contents();
    Held* firstWithID(const DWFCore::DWFString& id, std::uint64_t hash) const;
    std::unique_ptr<Element>& slotOf(const Held& element);
    void rename(Held& element, DWFCore::DWFString&& id);
    void _serializeXML(DWFXMLSerializer& serializer, XMLFlags flags);

    std::unique_ptr<Contents> contents_;  ///< Made when first needed: most nodes are leaves.
};

class DWFContentPresentationContainer : public DWFPresentationContainer<DWFContentPresentation> {
public:
    DWFContentPresentation* addPresentation(std::unique_ptr<DWFContentPresentation> presentation);
    auto getPresentations() const { return get(); }
    std::unique_ptr<DWFContentPresentation> removePresentation(DWFContentPresentation* presentation,
                                                               bool deleteIt);
    DWFXMLSerializable& presentationSerializer() { return listSerializer(); }
};

class DWFContentPresentationViewContainer
    : public DWFPresentationContainer<DWFContentPresentationView> {
public:
    DWFContentPresentationView* addView(std::unique_ptr<DWFContentPresentationView> view);
    auto getViews() const { return get(); }
    std::unique_ptr<DWFContentPresentationView> removeView(DWFContentPresentationView* view,
                                                           bool deleteIt);
    DWFXMLSerializable& viewSerializer() { return listSerializer(); }
};

class DWFContentPresentationNodeContainer
    : public DWFPresentationContainer<DWFContentPresentationNode> {
public:
    DWFContentPresentationNode* addNode(std::unique_ptr<DWFContentPresentationNode> node);
    auto getNodes() const { return get(); }
    std::unique_ptr<DWFContentPresentationNode> removeNode(DWFContentPresentationNode* node,
                                                           bool deleteIt);
    DWFXMLSerializable& nodeSerializer() { return listSerializer(); }
};

class DWFPropertyReferenceContainer : public DWFPresentationContainer<DWFPropertyReference> {
public:
    DWFPropertyReference* addPropertyReference(std::unique_ptr<DWFPropertyReference> reference);
    auto getPropertyReferences() const { return get(); }
    std::unique_ptr<DWFPropertyReference> removePropertyReference(DWFPropertyReference* reference,
                                                                  bool deleteIt);
    DWFXMLSerializable& propertyReferenceSerializer() { return listSerializer(); }
};

extern template class DWFPresentationContainer<DWFContentPresentation>;
extern template class DWFPresentationContainer<DWFContentPresentationView>;
extern template class DWFPresentationContainer<DWFContentPresentationNode>;
extern template class DWFPresentationContainer<DWFPropertyReference>;

}  // namespace DWFModel
