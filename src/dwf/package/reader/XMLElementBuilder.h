#pragma once

#include <memory>

#include "dwf/package/reader/XMLBuildable.h"

namespace DWFModel {

class DWFBookmark;
class DWFDependency;
class DWFFontResource;
class DWFGraphicResource;
class DWFImageResource;
class DWFInterface;
class DWFPackageReader;
class DWFPaper;
class DWFProperty;
class DWFResource;
class DWFSource;
class DWFUnits;

/// Makes the object for an element and has it read its attributes. Readers build everything
/// through one of these, so a subclass can change what they build.
///
/// A package reader is borrowed by the object built, to open its data later, and may be null.
class DWFXMLElementBuilder {
public:
    virtual ~DWFXMLElementBuilder() = default;

    virtual std::unique_ptr<DWFResource> buildResource(const char** attributes,
                                                       DWFPackageReader* reader);
    virtual std::unique_ptr<DWFFontResource> buildFontResource(const char** attributes,
                                                               DWFPackageReader* reader);
    virtual std::unique_ptr<DWFImageResource> buildImageResource(const char** attributes,
                                                                 DWFPackageReader* reader);
    virtual std::unique_ptr<DWFGraphicResource> buildGraphicResource(const char** attributes,
                                                                     DWFPackageReader* reader);

    virtual std::unique_ptr<DWFBookmark> buildBookmark(const char** attributes);
    virtual std::unique_ptr<DWFDependency> buildDependency(const char** attributes);
    virtual std::unique_ptr<DWFInterface> buildInterface(const char** attributes);
    virtual std::unique_ptr<DWFPaper> buildPaper(const char** attributes);
    virtual std::unique_ptr<DWFProperty> buildProperty(const char** attributes);
    virtual std::unique_ptr<DWFSource> buildSource(const char** attributes);
    virtual std::unique_ptr<DWFUnits> buildUnits(const char** attributes);
};

}  // namespace DWFModel
