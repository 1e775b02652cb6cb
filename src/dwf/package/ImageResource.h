/*
 * Extends a graphic resource with what is specific to a raster: two flags, a colour depth, a
 * resolution and four extents. The getters return the members as they stand, so until something
 * sets them they give false or zero.
 */
#pragma once

#include <array>
#include <cstdint>

#include "dwf/package/GraphicResource.h"

namespace DWFModel {

/// A raster image.
class DWFImageResource : public DWFGraphicResource {
public:
    using DWFGraphicResource::DWFGraphicResource;

    bool scanned() const { return scanned_; }
    bool invertColors() const { return invertColors_; }

    /// In bits; 0 when it is not stated.
    std::uint8_t colorDepth() const { return colorDepth_; }
    std::int32_t scannedResolution() const { return scannedResolution_; }
    const std::array<double, 4>& originalExtents() const { return originalExtents_; }

    void parseAttributeList(const char** attributes) override;
    void serializeXML(DWFXMLSerializer& serializer, XMLFlags flags) override;

private:
    bool scanned_ = false;
    bool invertColors_ = false;
    std::uint8_t colorDepth_ = 0;
    std::int32_t scannedResolution_ = 0;
    // The braces set the four values to 0; without them they would start out indeterminate.
    std::array<double, 4> originalExtents_{};
};

}  // namespace DWFModel
