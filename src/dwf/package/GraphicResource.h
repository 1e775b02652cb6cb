#pragma once

#include <array>
#include <cstdint>

#include "dwf/package/Resource.h"

namespace DWFModel {

/// Something drawn on a page or in a space, such as a page's 2D stream.
class DWFGraphicResource : public DWFResource {
public:
    enum class Orientation { NotStated = 0, AlwaysInSync = 1, AlwaysDifferent = 2, Decoupled = 3 };

    using DWFResource::DWFResource;

    bool show() const { return show_; }
    std::int32_t zOrder() const { return zOrder_; }
    const std::array<double, 4>& clip() const { return clip_; }
    const std::array<double, 4>& extents() const { return extents_; }

    /// A 4 by 4 matrix, in the order of its attribute.
    const std::array<double, 16>& transform() const { return transform_; }
    std::int32_t effectiveResolution() const { return effectiveResolution_; }
    const DWFCore::DWFString& author() const { return author_; }
    const DWFCore::DWFString& description() const { return description_; }
    const DWFCore::DWFString& creationTime() const { return creationTime_; }
    const DWFCore::DWFString& modificationTime() const { return modificationTime_; }
    Orientation orientation() const { return orientation_; }

    void parseAttributeList(const char** attributes) override;
    void serializeXML(DWFXMLSerializer& serializer, XMLFlags flags) override;

private:
    void serializeGraphicAttributes(DWFXMLSerializer& serializer) const;

    bool show_ = true;
    std::int32_t zOrder_ = 0;
    std::array<double, 4> clip_{};
    std::array<double, 4> extents_{};
    std::array<double, 16> transform_{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    std::int32_t effectiveResolution_ = 0;
    DWFCore::DWFString author_;
    DWFCore::DWFString description_;
    DWFCore::DWFString creationTime_;
    DWFCore::DWFString modificationTime_;
    Orientation orientation_ = Orientation::NotStated;
};

}  // namespace DWFModel
