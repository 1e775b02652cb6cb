#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "dwf/package/Property.h"
#include "dwf/package/utility/KeyedIterator.h"
#include "dwf/package/utility/WeakLink.h"
#include "dwf/package/writer/XMLSerializable.h"
#include "dwfcore/ChainedSkipList.h"
#include "dwfcore/Owner.h"

namespace DWFModel {

/// A list of properties, with further containers that it owns or only refers to.
///
/// Of two properties with one category and name the later wins, and goes to the end of the order.
/// Pointers handed out are borrowed. An empty container allocates nothing.
class DWFPropertyContainer : public DWFCore::DWFOwner, public WeakLinkTarget {
public:
    using PropertyKVIterator = DWFKeyedIterator<DWFProperty, &DWFProperty::name>;
    using PropertyIterator = DWFCore::DWFIterator<DWFProperty*>;
    using Borrowed = std::vector<DWFPropertyContainer*>;
    using Owned = std::vector<std::unique_ptr<DWFPropertyContainer>>;

    explicit DWFPropertyContainer(DWFCore::DWFString id = {}) : id_(std::move(id)) {}
    ~DWFPropertyContainer() override;

    /// May be empty until the container is written.
    virtual const DWFCore::DWFString& id() const { return id_; }
    virtual void setId(const DWFCore::DWFString& id) { id_ = id; }

    /// `id()`, which is first made by `serializer` when it is empty.
    const DWFCore::DWFString& assuredId(DWFXMLSerializer& serializer);

    /// \name Its own properties
    /// An empty `category` lists all of them. An iterator is null when memory runs out.
    /// @{

    /// Null when there is none. Here an empty `category` is a category like any other.
    DWFProperty* findProperty(const DWFCore::DWFString& name,
                              const DWFCore::DWFString& category) const;

    std::vector<DWFProperty*> propertiesInOrder(const DWFCore::DWFString& category = {}) const;
    std::unique_ptr<PropertyIterator> getPropertiesInOrder(
        const DWFCore::DWFString& category = {}) const;

    /// By category and then by name. The iterator is null for a category that no property has.
    std::vector<DWFProperty*> propertiesByName(const DWFCore::DWFString& category = {}) const;
    std::unique_ptr<PropertyKVIterator> getProperties(
        const DWFCore::DWFString& category = {}) const;

    /// Throws `DWFNullPointerException` for null.
    DWFProperty* addProperty(std::unique_ptr<DWFProperty> property);

    /// Adds a copy.
    DWFProperty* addProperty(const DWFProperty& property);
    DWFProperty* addProperty(const DWFCore::DWFString& name, const DWFCore::DWFString& value,
                             const DWFCore::DWFString& category = {},
                             const DWFCore::DWFString& type = {},
                             const DWFCore::DWFString& units = {});

    /// Takes over a property that another container owns; that one lists it until it is deleted.
    /// Throws `DWFInvalidArgumentException` for a property that no container owns.
    void adoptProperty(DWFProperty& property);

    /// Removes the property listed under the category and name of `like`; false when there is none.
    /// If this container owned it, it is moved to `released`, or deleted when that is null.
    /// Throws `DWFNullPointerException` when `like` is null.
    bool removeProperty(const DWFProperty* like, std::unique_ptr<DWFProperty>* released = nullptr);
    /// @}

    /// \name Further containers
    /// They are kept in the order added, and results are appended to the list given. A reference
    /// vanishes when its target is destroyed.
    /// @{

    /// Throws `DWFNullPointerException` for null.
    virtual void addPropertyContainer(std::unique_ptr<DWFPropertyContainer> container);
    virtual void referencePropertyContainer(DWFPropertyContainer& container);

    const Owned& ownedPropertyContainers() const { return owned_; }
    void getOwnedPropertyContainers(Borrowed& out) const;
    void getReferencedPropertyContainers(Borrowed& out) const;
    void getAllPropertyContainers(Borrowed& out) const;

    void removeOwnedPropertyContainers(Owned& out, bool keepAsReferences);
    void removeReferencedPropertyContainers(Borrowed& out);
    void removeAllPropertyContainers(Owned& owned, Borrowed& referenced);

    /// Copies the properties of `source` and its references. The containers it owns are referenced
    /// too, or taken from it with `takeContainers`; then it refers to them if `keepAsReferences`.
    /// They all join without the checks of an overridden `addPropertyContainer`.
    virtual void copyProperties(DWFPropertyContainer& source, bool takeContainers,
                                bool keepAsReferences);
    /// @}

    /// Writes the owned containers and then, unless it would be empty, a "Properties" element.
    DWFXMLSerializable& propertySerializer() { return serializer_; }

    void ownedObjectDeleted(DWFCore::DWFOwnable& ownable) override;

protected:
    /// What `propertySerializer()` does.
    virtual void _serializeXML(DWFXMLSerializer& serializer, XMLFlags flags);

private:
    using _Serializer = DWFXMLFace<DWFPropertyContainer>;
    friend _Serializer;

    // The order is a number in each entry, so that replacing one shifts no others.
    struct Listing {
        DWFProperty* property = nullptr;
        std::uint64_t order = 0;
    };

    std::vector<Listing> listings(const DWFCore::DWFString& category) const;
    bool isListed(const DWFProperty& property) const;
    void list(DWFProperty& property);
    void unlistFormerKey(const DWFProperty& property);
    void unlist(const DWFCore::DWFString& category, const DWFCore::DWFString& name);
    std::unique_ptr<DWFProperty> letGo(DWFProperty& property);

    DWFCore::DWFStringKeyChainedSkipList<Listing> properties_;
    std::uint64_t added_ = 0;
    Owned owned_;
    std::vector<WeakLink<DWFPropertyContainer>> referenced_;
    _Serializer serializer_{*this};
    DWFCore::DWFString id_;
};

}  // namespace DWFModel
