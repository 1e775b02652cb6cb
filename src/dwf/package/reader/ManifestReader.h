#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "dwf/package/reader/XMLReader.h"

namespace DWFModel {

class DWFSection;
class DWFSectionBuilder;

/// Walks "manifest.xml" and hands each value and object in it to a provide operation.
///
/// It keeps nothing. Of a document whose root is not "Manifest" it provides nothing.
class DWFManifestReader : public DWFXMLReader<DWFManifestReader> {
public:
    struct Provide {
        enum : std::uint8_t {
            Version = 0x01,
            ObjectId = 0x02,
            Dependencies = 0x04,
            Interfaces = 0x08,
            Properties = 0x10,
            Sections = 0x20,
            Contents = 0x40,
            All = 0xFF,
        };
    };

    /// Sections are made by the section builder of `packageReader`, which is borrowed. Without one
    /// they are of the standard kinds, their resources cannot be opened, and a content throws
    /// `DWFInvalidArgumentException`.
    explicit DWFManifestReader(DWFPackageReader* packageReader = nullptr,
                               std::uint8_t providerFlags = Provide::All);
    ~DWFManifestReader() override;

    void notifyStartElement(const char* name, const char** attributes) override;
    void notifyEndElement(const char* name) override;

    virtual double provideVersion(double version) { return version; }
    virtual const char* provideObjectId(const char* id) { return id; }

    /// \name Objects
    /// Each is provided at its end tag, a section with its source and resources. An override keeps
    /// the object by returning null.
    /// @{
    virtual std::unique_ptr<DWFDependency> provideDependency(
        std::unique_ptr<DWFDependency> dependency);
    virtual std::unique_ptr<DWFInterface> provideInterface(std::unique_ptr<DWFInterface> interface);
    virtual std::unique_ptr<DWFProperty> provideProperty(std::unique_ptr<DWFProperty> property);
    virtual std::unique_ptr<DWFSection> provideSection(std::unique_ptr<DWFSection> section);
    virtual std::unique_ptr<DWFContent> provideContent(std::unique_ptr<DWFContent> content);
    /// @}

private:
    void startRoot(std::string_view name, const char** attributes);
    void startCollection(std::string_view name);
    void startMember(std::string_view name, const char** attributes);
    void fillSection(DWFSection& section, std::string_view name, const char** attributes);
    const DWFSectionBuilder& sectionBuilder();

    bool knownRoot_ = false;
    std::uint8_t collection_ = 0;  ///< The flag of the open child of the root, if that is read.
    OpenObject<DWFXMLBuildable> member_;
    std::unique_ptr<DWFSectionBuilder> ownSectionBuilder_;
};

}  // namespace DWFModel
