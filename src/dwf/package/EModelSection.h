#pragma once

#include "dwf/package/TypedSection.h"
#include "dwf/package/Units.h"

namespace DWFModel {

/// A three-dimensional model space.
class DWFEModelSection : public DWFTypedSection<DWFEModelSectionDescriptorReader> {
public:
    using Factory = DWFTypedSectionFactory<DWFEModelSection>;
    static constexpr std::u16string_view kType = u"com.zorurada.dwf.eModel";

    DWFEModelSection(DWFCore::DWFString name, DWFCore::DWFString title, DWFPackageReader* reader);

    /// Null when the descriptor has none, or has not been read.
    const DWFUnits* units() const { return units_.get(); }

    std::unique_ptr<DWFUnits> provideUnits(std::unique_ptr<DWFUnits> units) override;

    using DWFSection::buildInterface;
    std::unique_ptr<DWFInterface> buildInterface() override;

protected:
    void serializeDescriptor(DWFXMLSerializer& serializer, XMLFlags flags) override;

private:
    std::unique_ptr<DWFUnits> units_;
};

}  // namespace DWFModel
