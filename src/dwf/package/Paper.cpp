/*
 * Reads the sheet's attributes and writes them back as a single element. Reading is the more
 * lenient side: it takes names under three prefixes and judges the units by one letter.
 */
#include "dwf/package/Paper.h"

#include "dwf/package/reader/XMLAttributes.h"
#include "dwf/package/writer/XMLSerializer.h"

namespace DWFModel {

void DWFPaper::parseAttributeList(const char** attributes) {
    static constexpr std::string_view kPrefixes[] = {"dwf:", "eCommon:", "ePlot:"};
    // Only the first letter counts: "mm" gives Millimeters and "Inches" gives Inches. Other text,
    // or an empty value, leaves units_ unchanged.
    const auto readUnits = [this](const char* value) {
        if (*value == 'I' || *value == 'i') units_ = Units::Inches;
        if (*value == 'M' || *value == 'm') units_ = Units::Millimeters;
    };
    // The entry for show can only switch it on: after a yes, a later no has no effect.
    readAttributes(required(attributes), kPrefixes,
                   {
                       {"show", [this](const char* value) { show_ = show_ || parseYes(value); }},
                       {"units", readUnits},
                       {"width", width_},
                       {"height", height_},
                       {"color", [this](const char* value) { color_ = parseColor(value); }},
                       {"clip", clip_},
                   });
}

void DWFPaper::serializeXML(DWFXMLSerializer& serializer, XMLFlags flags) {
    serializer.startElement(u"Paper", flags & XMLFlag::Descriptor ? namespaceXML(flags) : u"");
    // NotGiven is written as "in" too.
    serializer.addAttribute(u"units", units_ == Units::Millimeters ? u"mm" : u"in");
    serializer.addAttribute(u"width", width_);
    serializer.addAttribute(u"height", height_);
    serializer.addColorAttribute(u"color", color_);
    serializer.addAttributeUnlessZero(u"clip", clip_);
    serializer.endElement();
}

}  // namespace DWFModel
