#pragma once

#include <array>
#include <cstdint>

#include "dwf/package/reader/XMLBuildable.h"
#include "dwf/package/writer/XMLSerializable.h"

namespace DWFModel {

/// The sheet of a plotted page.
class DWFPaper : public DWFXMLBuildable, public DWFXMLSerializable {
public:
    enum class Units { Millimeters = 0, Inches = 1, NotGiven = 2 };

    /// Whether the sheet is drawn. It is read but never written.
    bool show() const { return show_; }
    double width() const { return width_; }
    double height() const { return height_; }
    Units units() const { return units_; }

    /// 0x00RRGGBB.
    std::uint32_t color() const { return color_; }

    /// A rectangle on the sheet; all 0 when there is none.
    const std::array<double, 4>& clip() const { return clip_; }

    void parseAttributeList(const char** attributes) override;
    void serializeXML(DWFXMLSerializer& serializer, XMLFlags flags) override;

private:
    bool show_ = false;
    double width_ = 0;
    double height_ = 0;
    std::uint32_t color_ = 0xFFFFFF;
    std::array<double, 4> clip_{};
    Units units_ = Units::NotGiven;
};

}  // namespace DWFModel
