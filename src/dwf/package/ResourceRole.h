/*
 * Names the role texts as constants, to be compared with the role string of a resource. Because
 * they are inline constexpr views of literals, they need no set-up at run time, and including the
 * header in several source files does not define them twice. The texts themselves end up in
 * packages, so changing one changes which resources are recognised.
 */
#pragma once

#include <string_view>

/// What a resource is to its section. A role that is none of these is kept as it stands.
namespace DWFModel::ResourceRole {

inline constexpr std::u16string_view kGraphics2D = u"2d streaming graphics";
inline constexpr std::u16string_view kGraphics3D = u"3d streaming graphics";
// A section finds its own description by this role, and resources with it are left out when a
// descriptor is written.
inline constexpr std::u16string_view kDescriptor = u"descriptor";
inline constexpr std::u16string_view kThumbnail = u"thumbnail";
inline constexpr std::u16string_view kVectorOverlay2D = u"2d vector overlay";
inline constexpr std::u16string_view kVectorMarkup2D = u"2d vector markup";
inline constexpr std::u16string_view kRMLMarkup = u"RML markup";
inline constexpr std::u16string_view kPreview = u"preview";
inline constexpr std::u16string_view kOverlayPreview = u"overlay preview";
inline constexpr std::u16string_view kMarkupPreview = u"markup preview";
inline constexpr std::u16string_view kRasterOverlay = u"raster overlay";
inline constexpr std::u16string_view kRasterMarkup = u"raster markup";
inline constexpr std::u16string_view kFont = u"font";
inline constexpr std::u16string_view kMetadata = u"metadata";
inline constexpr std::u16string_view kPackageSignature = u"package signature";
inline constexpr std::u16string_view kSectionSignature = u"section signature";
inline constexpr std::u16string_view kFilesetSignature = u"fileset signature";
// Resources with this role or the next are written to a descriptor without their properties.
inline constexpr std::u16string_view kObjectDefinition = u"object definition";
inline constexpr std::u16string_view kMarkupObjectDefinition = u"markup object definition";
inline constexpr std::u16string_view kTexture = u"texture";
inline constexpr std::u16string_view kContentPresentation = u"content presentation";
inline constexpr std::u16string_view kMarkupContentPresentation = u"markup content presentation";
inline constexpr std::u16string_view kAnimation = u"animation";
inline constexpr std::u16string_view kNote = u"note";
// The D is a capital here but small in kGraphics3D; the texts are kept exactly so.
inline constexpr std::u16string_view kMarkupGraphics3D = u"3D markup graphics";
inline constexpr std::u16string_view kContentDefinition = u"content definition";
inline constexpr std::u16string_view kIcon = u"icon";

}  // namespace DWFModel::ResourceRole
