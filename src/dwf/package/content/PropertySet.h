#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "dwf/package/reader/XMLBuildable.h"
#include "dwf/package/utility/PropertyContainer.h"

namespace DWFModel {

class DWFContent;

/// A property container with an identity, whose lookups go on through the sub-sets that it owns
/// and the sets that it refers to.
///
/// References may form chains and loops of any length. Pointers handed out are borrowed, and an
/// iterator is null when there is nothing to walk.
class DWFPropertySet : public DWFPropertyContainer, public DWFXMLBuildable {
public:
    using PropertySetIterator = DWFCore::DWFIterator<DWFPropertySet*>;

    /// Which text of a set a key is compared with. Any other value matches no set.
    enum KeyKind : std::int32_t { eKeyID = 0, eKeySchemaID = 1, eKeySetID = 2 };

    /// The kind of the unresolved entry for "refs".
    static constexpr std::int32_t kSetRefs = 0;

    explicit DWFPropertySet(DWFCore::DWFString label = {}) : label_(std::move(label)) {}

    const DWFCore::DWFString& label() const { return label_; }
    void setLabel(const DWFCore::DWFString& label) { label_ = label; }

    /// The schema that the set follows.
    const DWFCore::DWFString& schemaID() const { return schemaID_; }
    void setSchemaID(const DWFCore::DWFString& id) { schemaID_ = id; }

    /// Names the kind of set, where `id()` names this one.
    const DWFCore::DWFString& setID() const { return setID_; }
    void setSetID(const DWFCore::DWFString& id) { setID_ = id; }

    /// A search that reaches a closed set goes no further, unless told to `includeClosed`.
    bool closed() const { return closed_; }
    void setClosed(bool closed) { closed_ = closed; }

    /// The library that the set belongs to, or null.
    DWFContent* content() const { return content_; }

    /// Also that of every sub-set. Null is ignored.
    void setContent(DWFContent* content);

    /// The set to which `addPropertySet` added this one, or null.
    DWFPropertySet* parent() const { return parent_.get(); }

    /// \name Lookups
    /// The nearest definition of a category and name wins.
    /// @{
    using DWFPropertyContainer::findProperty;
    using DWFPropertyContainer::getProperties;

    /// Asks this set, its sub-sets level by level, and then the sets reached by references alone.
    /// A closed set is asked itself.
    virtual DWFProperty* findProperty(const DWFCore::DWFString& name,
                                      const DWFCore::DWFString& category, bool includeClosed) const;

    /// Those of this set, of all that its sub-sets lead to, and of all that its references lead
    /// to; each set's as added. A closed set that is reached gives none.
    virtual std::unique_ptr<PropertyIterator> getAllProperties(bool includeClosed) const;

    /// The same for one category, which may be the empty one; each set's by name.
    virtual std::unique_ptr<PropertyIterator> getProperties(const DWFCore::DWFString& category,
                                                            bool includeClosed) const;

    /// Every other set that this one leads to, level by level. A closed set is listed itself.
    virtual std::unique_ptr<PropertySetIterator> getPropertySets(bool includeClosed) const;

    /// Compares the sub-sets, searches each, and then does both with the referenced sets, closed
    /// or not. This set is never the result.
    virtual DWFPropertySet* findPropertySet(const DWFCore::DWFString& key, KeyKind kind) const;

    /// Asks the set that `findPropertySet` finds, without what closed sets hide.
    virtual DWFProperty* findPropertyInSet(const DWFCore::DWFString& key,
                                           const DWFCore::DWFString& name,
                                           const DWFCore::DWFString& category, KeyKind kind) const;
    /// @}

    /// \name Further sets
    /// A container that is no property set is refused with `DWFInvalidArgumentException`.
    /// @{
    virtual DWFPropertySet* addPropertySet(std::unique_ptr<DWFPropertySet> set);
    virtual DWFPropertySet* addPropertySet(const DWFCore::DWFString& label);
    virtual void referencePropertySet(DWFPropertySet& set);

    void addPropertyContainer(std::unique_ptr<DWFPropertyContainer> container) override;
    void referencePropertyContainer(DWFPropertyContainer& container) override;
    void copyProperties(DWFPropertyContainer& source, bool takeContainers,
                        bool keepAsReferences) override;

    std::vector<DWFPropertySet*> subSets() const;
    std::vector<DWFPropertySet*> referencedSets() const;
    /// @}

    using DWFXMLBuildable::parseAttributeList;
    void parseAttributeList(const char** attributes, tUnresolvedList& unresolved) override;

protected:
    /// The row of an attribute table that leaves the attribute's ids for later, as `kind`.
    static auto deferTo(tUnresolvedList& unresolved, std::int32_t kind) {
        return [&unresolved, kind](const char* ids) { unresolved.push_back({kind, ids}); };
    }

    /// Writes the ids of `targets`, making those that are still empty.
    template <class Target>
    static void serializeLinks(DWFXMLSerializer& serializer, std::u16string_view name,
                               const std::vector<Target*>& targets) {
        serializeIds(serializer, name, {targets.begin(), targets.end()});
    }

    virtual void _serializeAttributes(DWFXMLSerializer& serializer, XMLFlags flags);
    void _serializeXML(DWFXMLSerializer& serializer, XMLFlags flags) override;

private:
    static void serializeIds(DWFXMLSerializer& serializer, std::u16string_view name,
                             const Borrowed& targets);

    DWFCore::DWFString label_;
    DWFCore::DWFString schemaID_;
    DWFCore::DWFString setID_;
    bool closed_ = false;
    DWFContent* content_ = nullptr;
    WeakLink<DWFPropertySet> parent_;
};

}  // namespace DWFModel
