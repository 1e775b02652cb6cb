#pragma once

#include <utility>
#include <vector>

#include "dwf/package/reader/XMLBuildable.h"
#include "dwf/package/writer/XMLSerializable.h"
#include "dwfcore/Owner.h"

namespace DWFModel {

/// A named value. Its category and name together identify it within a container.
class DWFProperty : public DWFXMLBuildable, public DWFXMLSerializable, public DWFCore::DWFOwnable {
public:
    struct ExtraAttribute {
        DWFCore::DWFString prefix;  ///< Without its colon.
        DWFCore::DWFString name;
        DWFCore::DWFString value;
    };

    DWFProperty() = default;
    DWFProperty(DWFCore::DWFString name, DWFCore::DWFString value, DWFCore::DWFString category = {},
                DWFCore::DWFString type = {}, DWFCore::DWFString units = {});
    DWFProperty(const DWFProperty&) = default;
    DWFProperty& operator=(const DWFProperty&) = delete;
    ~DWFProperty() override { _announceDeletion(); }

    const DWFCore::DWFString& name() const { return name_; }
    const DWFCore::DWFString& value() const { return value_; }
    const DWFCore::DWFString& category() const { return category_; }
    const DWFCore::DWFString& type() const { return type_; }
    const DWFCore::DWFString& units() const { return units_; }

    /// Attributes of other namespaces, by prefix and then as added. They are written, never read.
    const std::vector<ExtraAttribute>& extraAttributes() const { return extraAttributes_; }
    void addExtraAttribute(ExtraAttribute attribute);

    void parseAttributeList(const char** attributes) override;
    void serializeXML(DWFXMLSerializer& serializer, XMLFlags flags) override;

private:
    DWFCore::DWFString name_;
    DWFCore::DWFString value_;
    DWFCore::DWFString category_;
    DWFCore::DWFString type_;
    DWFCore::DWFString units_;
    std::vector<ExtraAttribute> extraAttributes_;
};

}  // namespace DWFModel
