#include "dwf/package/FontResource.h"

#include "dwf/package/reader/XMLAttributes.h"
#include "dwf/package/writer/XMLSerializer.h"

namespace DWFModel {
namespace {

using Privilege = DWFFontResource::Privilege;
using CharacterCode = DWFFontResource::CharacterCode;

constexpr XMLKeyword<Privilege> kPrivileges[] = {
    {Privilege::PreviewPrint, u"previewPrint"},
    {Privilege::Editable, u"editable"},
    {Privilege::Installable, u"installable"},
    {Privilege::NoEmbedding, u"noEmbedding"},
};

constexpr XMLKeyword<CharacterCode> kCharacterCodes[] = {
    {CharacterCode::Unicode, u"unicode"},
    {CharacterCode::Symbol, u"symbol"},
    {CharacterCode::GlyphIndex, u"glyphIdx"},
};

}  // namespace

void DWFFontResource::parseAttributeList(const char** attributes) {
    DWFResource::parseAttributeList(attributes);
    readAttributes(attributes, kCommonPrefixes,
                   {
                       {"request", request_},
                       {"privilege", privilege_, kPrivileges},
                       {"characterCode", characterCode_, kCharacterCodes},
                       {"logfontName", logfontName_},
                       {"canonicalName", canonicalName_},
                   });
}

void DWFFontResource::serializeXML(DWFXMLSerializer& serializer, XMLFlags flags) {
    if (!isDescriptorForm(flags)) return DWFResource::serializeXML(serializer, flags);

    serializer.startElement(u"FontResource", namespaceXML(flags));
    DWFResource::serializeXML(serializer, flags | XMLFlag::ElementOpen);
    serializer.addAttribute(u"request", request_);
    serializer.addAttribute(u"privilege", keywordOf(privilege_, kPrivileges));
    serializer.addAttribute(u"characterCode", keywordOf(characterCode_, kCharacterCodes));
    serializer.addAttribute(u"logfontName", logfontName_);
    serializer.addAttribute(u"canonicalName", canonicalName_);
    serializeProperties(serializer, flags);
    serializer.endElement();
}

}  // namespace DWFModel
