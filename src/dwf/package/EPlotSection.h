#pragma once

#include "dwf/package/Paper.h"
#include "dwf/package/TypedSection.h"

namespace DWFModel {

/// A plotted page.
class DWFEPlotSection : public DWFTypedSection<DWFEPlotSectionDescriptorReader> {
public:
    using Factory = DWFTypedSectionFactory<DWFEPlotSection>;
    static constexpr std::u16string_view kType = u"com.zorurada.dwf.ePlot";

    DWFEPlotSection(DWFCore::DWFString name, DWFCore::DWFString title, DWFPackageReader* reader);

    /// Null when the descriptor has none, or has not been read.
    const DWFPaper* paper() const { return paper_.get(); }

    /// 0x00RRGGBB; 0 when it is not stated.
    std::uint32_t color() const { return color_; }

    std::uint32_t provideColor(std::uint32_t color) override { return color_ = color; }
    std::unique_ptr<DWFPaper> providePaper(std::unique_ptr<DWFPaper> paper) override;

    using DWFSection::buildInterface;
    std::unique_ptr<DWFInterface> buildInterface() override;

protected:
    void serializeDescriptor(DWFXMLSerializer& serializer, XMLFlags flags) override;

private:
    std::unique_ptr<DWFPaper> paper_;
    std::uint32_t color_ = 0;
};

}  // namespace DWFModel
