#pragma once

#include "dwf/presentation/ContentPresentationView.h"

namespace DWFModel {

/// One way for a viewer to present the content of a package: a list of views.
class DWFContentPresentation : public DWFContentPresentationViewContainer,
                               public DWFPresentationElement<DWFContentPresentation> {
public:
    explicit DWFContentPresentation(const DWFCore::DWFString& label = {},
                                    const DWFCore::DWFString& id = {})
        : DWFPresentationElement(label, id) {}

    void parseAttributeList(const char** attributes) override;
    void serializeXML(DWFXMLSerializer& serializer, XMLFlags flags) override;
};

}  // namespace DWFModel
