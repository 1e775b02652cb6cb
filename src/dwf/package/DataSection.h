#pragma once

#include "dwf/package/TypedSection.h"

namespace DWFModel {

/// A set of data that is not drawn, such as a table.
class DWFDataSection : public DWFTypedSection<DWFDataSectionDescriptorReader> {
public:
    using Factory = DWFTypedSectionFactory<DWFDataSection>;
    static constexpr std::u16string_view kType = u"com.zorurada.dwf.Data";

    DWFDataSection(DWFCore::DWFString name, DWFCore::DWFString title, DWFPackageReader* reader);

    using DWFSection::buildInterface;
    std::unique_ptr<DWFInterface> buildInterface() override;

protected:
    void serializeDescriptor(DWFXMLSerializer& serializer, XMLFlags flags) override;
};

}  // namespace DWFModel
