#pragma once

#include <cstdint>

#include "dwf/package/Resource.h"

namespace DWFModel {

/// An embedded font.
class DWFFontResource : public DWFResource {
public:
    enum class Privilege { PreviewPrint = 1, Editable = 2, Installable = 3, NoEmbedding = 4 };
    enum class CharacterCode { Unicode = 1, Symbol = 2, GlyphIndex = 3 };

    using DWFResource::DWFResource;

    std::int32_t request() const { return request_; }
    Privilege privilege() const { return privilege_; }
    CharacterCode characterCode() const { return characterCode_; }
    const DWFCore::DWFString& logfontName() const { return logfontName_; }
    const DWFCore::DWFString& canonicalName() const { return canonicalName_; }

    void parseAttributeList(const char** attributes) override;
    void serializeXML(DWFXMLSerializer& serializer, XMLFlags flags) override;

private:
    std::int32_t request_ = 0;
    Privilege privilege_ = Privilege::NoEmbedding;
    CharacterCode characterCode_ = CharacterCode::Unicode;
    DWFCore::DWFString logfontName_;
    DWFCore::DWFString canonicalName_;
};

}  // namespace DWFModel
