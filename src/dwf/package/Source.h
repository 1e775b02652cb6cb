#pragma once

#include "dwf/package/reader/XMLBuildable.h"
#include "dwf/package/writer/XMLSerializable.h"

namespace DWFModel {

/// Where a section came from: the producing application and its file.
class DWFSource : public DWFXMLBuildable, public DWFXMLSerializable {
public:
    const DWFCore::DWFString& href() const { return href_; }
    const DWFCore::DWFString& provider() const { return provider_; }
    const DWFCore::DWFString& objectID() const { return objectID_; }

    void parseAttributeList(const char** attributes) override;
    void serializeXML(DWFXMLSerializer& serializer, XMLFlags flags) override;

private:
    DWFCore::DWFString href_;
    DWFCore::DWFString provider_;
    DWFCore::DWFString objectID_;
};

}  // namespace DWFModel
