#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "dwf/package/reader/XMLAttributes.h"
#include "dwf/package/reader/XMLReader.h"

namespace DWFModel {

/// Walks a section's descriptor and hands each value and object in it to a provide operation.
///
/// On its own it reads the root element only; the readers of "TypedDescriptorReaders.h" each give
/// it the vocabulary of one kind of section. It keeps nothing, and can read any number of
/// documents.
class DWFSectionDescriptorReader : public DWFXMLReader<DWFSectionDescriptorReader> {
public:
    struct RootFlag {
        enum : std::uint8_t { Attributes = 0x01, Element = 0x02, All = 0xFF };
    };

    explicit DWFSectionDescriptorReader(DWFPackageReader* packageReader = nullptr,
                                        std::uint8_t rootFlags = RootFlag::All);
    ~DWFSectionDescriptorReader() override;

    /// `provideRootElement` is called only if that of `filter` returns true. The filter is borrowed
    /// and must outlive the parse; null for none.
    void setRootFilter(DWFSectionDescriptorReader* filter) { rootFilter_ = filter; }

    void notifyStartElement(const char* name, const char** attributes) override;
    void notifyEndElement(const char* name) override;

    /// \name The root element
    /// These are called even for a root of the wrong name, below which nothing is read.
    /// @{
    virtual bool provideRootElement(const char* /*name*/) { return true; }
    virtual void readRootAttributes(const char** attributes);

    virtual const char* provideName(const char* name) { return name; }
    virtual const char* provideObjectId(const char* id) { return id; }
    virtual double provideVersion(double version) { return version; }
    virtual double providePlotOrder(double order) { return order; }

    /// 0x00RRGGBB.
    virtual std::uint32_t provideColor(std::uint32_t color) { return color; }
    /// @}

    /// \name Objects
    /// An override keeps the object by returning null. A resource comes with its properties, and
    /// the root bookmark with its whole tree.
    /// @{
    virtual std::unique_ptr<DWFPaper> providePaper(std::unique_ptr<DWFPaper> paper);
    virtual std::unique_ptr<DWFUnits> provideUnits(std::unique_ptr<DWFUnits> units);
    virtual std::unique_ptr<DWFBookmark> provideBookmark(std::unique_ptr<DWFBookmark> root);
    virtual std::unique_ptr<DWFProperty> provideProperty(std::unique_ptr<DWFProperty> property);
    virtual std::unique_ptr<DWFResource> provideResource(std::unique_ptr<DWFResource> resource);
    virtual std::unique_ptr<DWFFontResource> provideFontResource(
        std::unique_ptr<DWFFontResource> resource);
    virtual std::unique_ptr<DWFGraphicResource> provideGraphicResource(
        std::unique_ptr<DWFGraphicResource> resource);
    virtual std::unique_ptr<DWFImageResource> provideImageResource(
        std::unique_ptr<DWFImageResource> resource);
    virtual std::unique_ptr<DWFContentPresentationResource> provideContentPresentationResource(
        std::unique_ptr<DWFContentPresentationResource> resource);
    /// @}

protected:
    /// What one kind of descriptor may hold: the provider flag of each thing, or 0 if it has none.
    struct Vocabulary {
        std::string_view root{};
        XMLPrefixes prefixes{};

        std::uint32_t name = 0;
        std::uint32_t objectId = 0;
        std::uint32_t version = 0;
        std::uint32_t plotOrder = 0;
        std::uint32_t color = 0;

        std::uint32_t paper = 0;
        std::uint32_t units = 0;
        std::uint32_t bookmarks = 0;
        std::uint32_t properties = 0;
        std::uint32_t resources = 0;

        std::uint32_t resource = 0;
        std::uint32_t fontResource = 0;
        std::uint32_t graphicResource = 0;
        std::uint32_t imageResource = 0;
        std::uint32_t contentPresentationResource = 0;
    };

    /// `vocabulary` must outlive the reader.
    DWFSectionDescriptorReader(const Vocabulary& vocabulary, DWFPackageReader* packageReader,
                               std::uint32_t providerFlags);

private:
    enum class Collection { None, Properties, Resources, Bookmarks };

    void startRoot(const char* name, const char** attributes);
    void startCollection(std::string_view name, const char** attributes);
    void startResource(std::string_view name, const char** attributes);
    void startBookmark(const char** attributes);
    void endCollection();

    static const Vocabulary kNoVocabulary;

    const Vocabulary& vocabulary_;
    std::uint8_t rootFlags_ = RootFlag::All;
    DWFSectionDescriptorReader* rootFilter_ = nullptr;

    bool knownRoot_ = false;
    Collection collection_ = Collection::None;
    OpenObject<DWFResource> resource_;
    std::unique_ptr<DWFBookmark> rootBookmark_;
    std::vector<DWFBookmark*> bookmarks_;  ///< The latest of each level, the root first.
};

}  // namespace DWFModel
