#pragma once

#include "dwf/presentation/ContentPresentationNode.h"
#include "dwf/presentation/PropertyReference.h"

namespace DWFModel {

/// A tree of nodes, and the properties to show for what they refer to.
class DWFContentPresentationView : public DWFPropertyReferenceContainer,
                                   public DWFContentPresentationNodeContainer,
                                   public DWFPresentationElement<DWFContentPresentationView> {
public:
    explicit DWFContentPresentationView(const DWFCore::DWFString& label = {},
                                        const DWFCore::DWFString& id = {})
        : DWFPresentationElement(label, id) {}

    /// The properties come from a set or from a schema: setting one id clears the other. Each
    /// throws `DWFInvalidArgumentException` for an empty id.
    void setPropertySetID(const DWFCore::DWFString& id, bool useDefaultPropertyIfMissing);
    void setPropertySchemaID(const DWFCore::DWFString& id, bool useDefaultPropertyIfMissing);

    const DWFCore::DWFString& getPropertySetID() const { return setID_; }
    const DWFCore::DWFString& getPropertySchemaID() const { return schemaID_; }
    bool useDefaultPropertyIfMissing() const { return useDefault_; }

    bool getHidden() const { return hidden_; }
    void setHidden(bool hidden) { hidden_ = hidden; }

    void parseAttributeList(const char** attributes) override;
    void serializeXML(DWFXMLSerializer& serializer, XMLFlags flags) override;

private:
    DWFCore::DWFString setID_;
    DWFCore::DWFString schemaID_;
    bool useDefault_ = false;
    bool hidden_ = false;
};

}  // namespace DWFModel
