#pragma once

#include "dwf/package/reader/XMLBuildable.h"
#include "dwf/package/writer/XMLSerializable.h"

namespace DWFModel {

/// The unit of length of a model space.
class DWFUnits : public DWFXMLBuildable, public DWFXMLSerializable {
public:
    /// The unit's name, as the descriptor gives it.
    const DWFCore::DWFString& type() const { return type_; }

    void parseAttributeList(const char** attributes) override;
    void serializeXML(DWFXMLSerializer& serializer, XMLFlags flags) override;

private:
    DWFCore::DWFString type_;
};

}  // namespace DWFModel
