#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "dwf/package/content/PropertySet.h"

namespace DWFModel {

/// A class, feature, entity, object or group: a property set with links to other elements.
///
/// A link never owns, and vanishes when its target is destroyed. Lookups go on through the
/// elements that this one inherits from, level by level, and end even where those form a loop.
/// `propertySerializer()` writes the element, in the content document form only.
class DWFContentElement : public DWFPropertySet {
public:
    /// `content` is borrowed and may be null.
    explicit DWFContentElement(const DWFCore::DWFString& id = {}, DWFContent* content = nullptr);

    using DWFPropertySet::findProperty;
    using DWFPropertySet::getProperties;

    DWFProperty* findProperty(const DWFCore::DWFString& name, const DWFCore::DWFString& category,
                              bool includeClosed) const override;
    std::unique_ptr<PropertyIterator> getAllProperties(bool includeClosed) const override;
    std::unique_ptr<PropertyIterator> getProperties(const DWFCore::DWFString& category,
                                                    bool includeClosed) const override;
    std::unique_ptr<PropertySetIterator> getPropertySets(bool includeClosed) const override;

    /// `findPropertySet`, on this element and then on those that it inherits from.
    virtual DWFPropertySet* findPropertySetWithClasses(const DWFCore::DWFString& key,
                                                       KeyKind kind) const;

    /// \name One property of a set
    /// These two do not look at inherited sets.
    /// @{
    virtual DWFProperty* findPropertyBySchemaID(const DWFCore::DWFString& schemaId,
                                                const DWFCore::DWFString& name,
                                                const DWFCore::DWFString& category) const;
    virtual DWFProperty* findPropertyBySetID(const DWFCore::DWFString& setId,
                                             const DWFCore::DWFString& name,
                                             const DWFCore::DWFString& category) const;
    /// @}

    /// \name All properties of a set
    /// The set may be inherited. What closed sets below it hide is left out.
    /// @{
    virtual std::unique_ptr<PropertyIterator> getPropertiesBySchemaID(
        const DWFCore::DWFString& schemaId) const;
    virtual std::unique_ptr<PropertyIterator> getPropertiesBySetID(
        const DWFCore::DWFString& setId) const;
    /// @}

protected:
    using Elements = std::vector<const DWFContentElement*>;

    /// Appends the elements that this one inherits properties from directly.
    virtual void _getBaseElements(Elements&) const {}

    virtual std::u16string_view elementName() const { return u"ContentElement"; }

    /// Writes all of the element but its end tag.
    void openElement(DWFXMLSerializer& serializer, XMLFlags flags);
    void _serializeXML(DWFXMLSerializer& serializer, XMLFlags flags) override;

private:
    /// Calls `visit` with this element and then each that it inherits from, until it returns true.
    template <class Visit>
    void walkLineage(const Visit& visit) const;

    /// Calls `collect` with one collector and each of the same elements; returns the collector.
    template <class Collect>
    auto collectLineage(bool includeClosed, const Collect& collect) const;
};

/// An element that instances can place in a section's graphics: a feature or an object.
class DWFRenderable : public DWFContentElement {
public:
    using DWFContentElement::DWFContentElement;
};

}  // namespace DWFModel
