#pragma once

#include "dwf/presentation/utility/PresentationContainer.h"
#include "platform/source_location.h"

namespace DWFModel {

/// Names a property that a view shows: of one property set, of one schema, or of any.
class DWFPropertyReference : public DWFPresentationElement<DWFPropertyReference>,
                             public WeakLinkTarget {
public:
    using Text = DWFCore::DWFString;

    explicit DWFPropertyReference(const Text& id = {}) : DWFPresentationElement({}, id) {}

    /// Each throws `DWFInvalidArgumentException` when the name, or the id it takes, is empty.
    void setReference(const Text& name, const Text& category, const Text& label);
    void setReferenceWithSetID(const Text& setID, const Text& name, const Text& category,
                               const Text& label);
    void setReferenceWithSchemaID(const Text& schemaID, const Text& name, const Text& category,
                                  const Text& label);

    const Text& getName() const { return target_.name; }
    const Text& getCategory() const { return target_.category; }
    const Text& getPropertySetID() const { return target_.setID; }
    const Text& getPropertySchemaID() const { return target_.schemaID; }

    void parseAttributeList(const char** attributes) override;
    void serializeXML(DWFXMLSerializer& serializer, XMLFlags flags) override;

private:
    struct Target {
        Text setID;
        Text schemaID;
        Text name;
        Text category;
    };

    /// A failure names the operation that called it.
    void setTarget(Target target, const Text& label,
                   platform::SourceLocation place = platform::SourceLocation::current());

    Target target_;
};

}  // namespace DWFModel
