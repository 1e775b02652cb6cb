#include "dwf/package/GraphicResource.h"

#include "dwf/package/reader/XMLAttributes.h"
#include "dwf/package/writer/XMLSerializer.h"

namespace DWFModel {
namespace {

using Orientation = DWFGraphicResource::Orientation;

constexpr XMLKeyword<Orientation> kOrientations[] = {
    {Orientation::AlwaysInSync, u"alwaysInSync"},
    {Orientation::AlwaysDifferent, u"alwaysDifferent"},
    {Orientation::Decoupled, u"decoupled"},
};

}  // namespace

void DWFGraphicResource::parseAttributeList(const char** attributes) {
    DWFResource::parseAttributeList(attributes);
    readAttributes(attributes, kCommonPrefixes,
                   {
                       {"show", show_},
                       {"zOrder", zOrder_},
                       {"clip", clip_},
                       {"extents", extents_},
                       {"transform", transform_},
                       {"effectiveResolution", effectiveResolution_},
                       {"author", author_},
                       {"description", description_},
                       {"creationTime", creationTime_},
                       {"modificationTime", modificationTime_},
                       {"orientation", orientation_, kOrientations},
                   });
}

void DWFGraphicResource::serializeXML(DWFXMLSerializer& serializer, XMLFlags flags) {
    if (!isDescriptorForm(flags)) return DWFResource::serializeXML(serializer, flags);

    const bool ownElement = !(flags & XMLFlag::ElementOpen);
    if (ownElement) serializer.startElement(u"GraphicResource", namespaceXML(flags));
    DWFResource::serializeXML(serializer, flags | XMLFlag::ElementOpen);
    serializeGraphicAttributes(serializer);
    if (ownElement) {
        serializeProperties(serializer, flags);
        serializer.endElement();
    }
}

void DWFGraphicResource::serializeGraphicAttributes(DWFXMLSerializer& serializer) const {
    serializer.addAttribute(u"author", author_);
    serializer.addAttribute(u"description", description_);
    serializer.addAttribute(u"creationTime", creationTime_);
    serializer.addAttribute(u"modificationTime", modificationTime_);
    serializer.addAttribute(u"orientation", keywordOf(orientation_, kOrientations));
    if (!show_) serializer.addAttribute(u"show", u"false");
    if (zOrder_ != 0) serializer.addAttribute(u"zOrder", zOrder_);
    serializer.addAttributeUnlessZero(u"clip", clip_);
    serializer.addAttributeUnlessZero(u"extents", extents_);
    serializer.addAttribute(u"transform", transform_);
    if (effectiveResolution_ != 0) {
        serializer.addAttribute(u"effectiveResolution", effectiveResolution_);
    }
}

}  // namespace DWFModel
