#pragma once

#include <memory>
#include <vector>

#include "dwf/package/Interface.h"
#include "dwf/package/Section.h"
#include "dwf/package/reader/ManifestReader.h"
#include "dwfcore/SkipList.h"
#include "dwfcore/VectorIterator.h"

namespace DWFModel {

/// A package's table of contents: the manifest reader that keeps what it reads, and writes it back.
///
///     for (DWFSection* section : packageReader.getManifest().getSections()) {
///         section->readDescriptor();
///         for (const auto& [mime, resource] : section->getResourcesByMIME()) …
///     }
///
/// Pointers handed out are borrowed; lists and iterators are snapshots.
class DWFManifest : public DWFManifestReader,
                    public DWFXMLSerializable,
                    public DWFPropertyContainer {
public:
    using SectionIterator = DWFCore::DWFVectorIterator<DWFSection*>;

    /// `packageReader` is borrowed and may be null.
    explicit DWFManifest(DWFPackageReader* packageReader = nullptr);
    ~DWFManifest() override;

    /// 0 until it has been read.
    double version() const { return version_; }
    const DWFCore::DWFString& objectID() const { return objectID_; }

    /// In the order of their ids.
    std::vector<DWFInterface*> interfaces() const;

    /// The sections that are not global, in the order provided. Null when memory runs out.
    std::unique_ptr<SectionIterator> getSections() const;

    /// In the order provided.
    std::vector<DWFSection*> globalSections() const;
    std::vector<DWFSection*> findSectionsByType(const DWFCore::DWFString& type) const;

    /// The last one provided of that name, or null.
    DWFSection* findSectionByName(const DWFCore::DWFString& name) const;

    /// Holds the contents listed, none of them loaded yet, and is shared with every section. Null
    /// only when another owner has taken it over and deleted it.
    DWFContentManager* contentManager() const { return contentManager_.get(); }

    double provideVersion(double version) override { return version_ = version; }
    const char* provideObjectId(const char* id) override;

    /// Dependencies are not kept.
    std::unique_ptr<DWFDependency> provideDependency(
        std::unique_ptr<DWFDependency> dependency) override;

    /// Of two interfaces with one id the first is kept.
    std::unique_ptr<DWFInterface> provideInterface(
        std::unique_ptr<DWFInterface> interface) override;
    std::unique_ptr<DWFProperty> provideProperty(std::unique_ptr<DWFProperty> property) override;
    std::unique_ptr<DWFSection> provideSection(std::unique_ptr<DWFSection> section) override;

    /// Of two contents with one id the first is kept, and the second handed back.
    std::unique_ptr<DWFContent> provideContent(std::unique_ptr<DWFContent> content) override;

    /// As `provideSection`, for a section that stays another's. It is listed until it is deleted.
    void observeSection(DWFSection& section);

    /// Throws `DWFDoesNotExistException`, after the start tag, when there is no interface.
    void serializeXML(DWFXMLSerializer& serializer, XMLFlags flags) override;

    void ownedObjectDeleted(DWFCore::DWFOwnable& ownable) override;

private:
    std::vector<DWFSection*> plainSections() const;

    double version_ = 0;
    DWFCore::DWFString objectID_;
    DWFCore::DWFStringKeySkipList<std::unique_ptr<DWFInterface>> interfaces_;
    std::vector<DWFSection*> sections_;  ///< Global and plain alike.
    WeakLink<DWFContentManager> contentManager_;
};

}  // namespace DWFModel
