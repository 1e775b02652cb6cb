#pragma once

#include "dwf/package/reader/SectionDescriptorReader.h"

// The reader of each kind of descriptor. It provides what its `Provide` flags name and skips the
// rest. A resource needs `Resources` as well as its own flag; `Resource` covers "ContentResource".
namespace DWFModel {

/// Of a global section: "Global", with a tree of bookmarks.
class DWFGlobalSectionDescriptorReader : public DWFSectionDescriptorReader {
public:
    struct Provide {
        enum : std::uint32_t {
            Name = 0x0001,
            Version = 0x0002,
            Properties = 0x0010,
            Resources = 0x0020,
            Bookmarks = 0x0040,
            Resource = 0x0080,
            FontResource = 0x0100,
            GraphicResource = 0x0200,
            ImageResource = 0x0400,
            All = 0x0FFF,
        };
    };

    explicit DWFGlobalSectionDescriptorReader(DWFPackageReader* packageReader = nullptr,
                                              std::uint32_t providerFlags = Provide::All)
        : DWFSectionDescriptorReader(kVocabulary, packageReader, providerFlags) {}

private:
    static const Vocabulary kVocabulary;
};

/// Of a data section: "Section", which has no graphic resources.
class DWFDataSectionDescriptorReader : public DWFSectionDescriptorReader {
public:
    struct Provide {
        enum : std::uint32_t {
            Name = 0x0001,
            Version = 0x0002,
            PlotOrder = 0x0004,
            ObjectId = 0x0008,
            Properties = 0x0010,
            Resources = 0x0020,
            Resource = 0x0040,
            FontResource = 0x0080,
            ImageResource = 0x0100,
            ContentPresentationResource = 0x0200,
            All = 0x0FFF,
        };
    };

    explicit DWFDataSectionDescriptorReader(DWFPackageReader* packageReader = nullptr,
                                            std::uint32_t providerFlags = Provide::All)
        : DWFSectionDescriptorReader(kVocabulary, packageReader, providerFlags) {}

private:
    static const Vocabulary kVocabulary;
};

/// Of a model space: "Space", with its units.
class DWFEModelSectionDescriptorReader : public DWFSectionDescriptorReader {
public:
    struct Provide {
        enum : std::uint32_t {
            Name = 0x0001,
            Version = 0x0002,
            PlotOrder = 0x0004,
            Properties = 0x0010,
            Resources = 0x0020,
            Units = 0x0040,
            Resource = 0x0080,
            FontResource = 0x0100,
            GraphicResource = 0x0200,
            ImageResource = 0x0400,
            ContentPresentationResource = 0x1000,
            All = 0xFFFF,
        };
    };

    explicit DWFEModelSectionDescriptorReader(DWFPackageReader* packageReader = nullptr,
                                              std::uint32_t providerFlags = Provide::All)
        : DWFSectionDescriptorReader(kVocabulary, packageReader, providerFlags) {}

private:
    static const Vocabulary kVocabulary;
};

/// Of a plotted page: "Page", with its color and paper.
class DWFEPlotSectionDescriptorReader : public DWFSectionDescriptorReader {
public:
    struct Provide {
        enum : std::uint32_t {
            Name = 0x0001,
            Version = 0x0002,
            PlotOrder = 0x0004,
            Color = 0x0008,
            ObjectId = 0x0010,
            Paper = 0x0020,
            Properties = 0x0040,
            Resources = 0x0080,
            Resource = 0x0100,
            FontResource = 0x0200,
            GraphicResource = 0x0400,
            ImageResource = 0x0800,
            ContentPresentationResource = 0x1000,
            All = 0xFFFF,
        };
    };

    explicit DWFEPlotSectionDescriptorReader(DWFPackageReader* packageReader = nullptr,
                                             std::uint32_t providerFlags = Provide::All)
        : DWFSectionDescriptorReader(kVocabulary, packageReader, providerFlags) {}

private:
    static const Vocabulary kVocabulary;
};

}  // namespace DWFModel
