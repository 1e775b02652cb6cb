#include "dwf/package/Bookmark.h"

#include "dwf/package/reader/XMLAttributes.h"
#include "dwf/package/writer/XMLSerializer.h"

namespace DWFModel {

using DWFCore::DWFString;

void DWFBookmark::addChild(std::unique_ptr<DWFBookmark> child) {
    if (child) children_.push_back(std::move(child));
}

void DWFBookmark::parseAttributeList(const char** attributes) {
    readAttributes(required(attributes), kCommonPrefixes, {{"name", name_}, {"href", href_}});
}

void DWFBookmark::serializeXML(DWFXMLSerializer& serializer, XMLFlags flags) {
    if (children_.empty()) return;

    const DWFString prefix = namespaceXML(flags);
    serializer.startElement(u"Bookmark", prefix);
    serializeChildren(serializer, prefix);
    serializer.endElement();
}

void DWFBookmark::serializeChildren(DWFXMLSerializer& serializer, const DWFString& prefix) const {
    for (const auto& child : children_) {
        serializer.startElement(u"Bookmark", prefix);
        serializer.addAttribute(u"name", child->name_);
        serializer.addAttribute(u"href", child->href_);
        child->serializeChildren(serializer, prefix);
        serializer.endElement();
    }
}

}  // namespace DWFModel
