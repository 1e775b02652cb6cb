#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "dwf/package/reader/XMLBuildable.h"
#include "dwf/package/utility/PropertyContainer.h"
#include "dwf/package/utility/WeakLinkList.h"

namespace DWFModel {

/// An object of an object definition. Its id is that of its property list too.
class DWFDefinedObject : public DWFXMLBuildable,
                         public DWFXMLSerializable,
                         public DWFPropertyContainer {
public:
    explicit DWFDefinedObject(DWFCore::DWFString id = {}) : DWFPropertyContainer(std::move(id)) {}

    /// The ids of the definition's property sets that it refers to. They are read, never written.
    const std::vector<DWFCore::DWFString>& propertyRefs() const { return propertyRefs_; }

    /// An empty or null id is ignored.
    void addPropertyRef(const DWFCore::DWFString& id);

    /// Borrowed, in the order added, and written as ids. Reading adds none.
    std::vector<DWFDefinedObject*> children() const { return children_.targets(); }
    void addChild(DWFDefinedObject& child) { children_.add(child); }

    using DWFXMLBuildable::parseAttributeList;
    void parseAttributeList(const char** attributes) override;
    void serializeXML(DWFXMLSerializer& serializer, XMLFlags flags) override;

protected:
    /// Between the two a subclass writes attributes of its own.
    void startElement(DWFXMLSerializer& serializer, XMLFlags flags, std::u16string_view name) const;
    void finishElement(DWFXMLSerializer& serializer, XMLFlags flags);

private:
    std::vector<DWFCore::DWFString> propertyRefs_;
    WeakLinkList<DWFDefinedObject> children_;
};

/// One use of a defined object in a section's graphics. Read without an id, it makes one.
class DWFDefinedObjectInstance : public DWFDefinedObject {
public:
    explicit DWFDefinedObjectInstance(std::uint32_t sequence) : sequence_(sequence) {}

    std::uint32_t sequence() const { return sequence_; }

    /// The nodes of the graphics, as the document lists them.
    const DWFCore::DWFString& nodes() const { return nodes_; }

    /// The id of the object that this is an instance of.
    const DWFCore::DWFString& object() const { return object_; }

    /// The ids of the child instances as read. What is written are the `children()`.
    const std::vector<DWFCore::DWFString>& childIDs() const { return childIDs_; }

    /// Borrowed, or null. Writing takes its id when `object()` is empty. Reading sets none.
    DWFDefinedObject* resolvedObject() const { return resolvedObject_.get(); }
    void setResolvedObject(DWFDefinedObject* object) { resolvedObject_ = object; }

    using DWFDefinedObject::parseAttributeList;
    void parseAttributeList(const char** attributes) override;
    void serializeXML(DWFXMLSerializer& serializer, XMLFlags flags) override;

private:
    std::uint32_t sequence_;
    DWFCore::DWFString nodes_;
    DWFCore::DWFString object_;
    std::vector<DWFCore::DWFString> childIDs_;
    WeakLink<DWFDefinedObject> resolvedObject_;
};

}  // namespace DWFModel
