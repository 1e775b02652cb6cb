#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "dwf/package/content/ContentLibrary.h"
#include "dwf/package/content/Instance.h"
#include "dwf/package/reader/ContentResourceReader.h"
#include "dwfcore/Owner.h"
#include "platform/source_location.h"

namespace DWFModel {

class DWFContentManager;

/// One content document of a package, with the instances that sections have of its elements.
///
///     DWFContent& content = *packageReader.getManifest().contentManager()->getContent();
///     content.load();
///     for (const auto& [id, object] : content.objects()) …
///
/// It is the reader of both kinds of document, and owns all that it reads.
class DWFContent : public DWFContentLibrary,
                   public DWFContentResourceReader,
                   public DWFCore::DWFOwnable,
                   public DWFXMLBuildable,
                   public DWFXMLSerializable {
public:
    using DWFContentReader::tUnresolvedList;

    /// A content to be loaded through `packageReader`, which is borrowed.
    /// Throws `DWFInvalidArgumentException` for null.
    explicit DWFContent(DWFPackageReader* packageReader, const DWFCore::DWFString& id = {});

    /// A content to be filled by the caller, which counts as loaded. `manager` makes the id if
    /// that is empty, but does not hold the content yet. Throws as the other.
    explicit DWFContent(DWFContentManager* manager, const DWFCore::DWFString& id = {});
    ~DWFContent() override;

    const DWFCore::DWFString& id() const { return id_; }

    /// The name of the document in the package. If it has none, it is named after its id for good.
    const DWFCore::DWFString& href();

    /// Null when there is none, or no longer one.
    DWFContentManager* contentManager() const { return manager_.get(); }

    /// \name Loading
    /// `load` throws `DWFIllegalStateException` without a package reader.
    /// @{
    bool isLoaded() const { return loaded_; }

    /// Reads the document unless it is loaded. If that fails, what was filed stays until `unload`
    /// or the next attempt, which starts afresh.
    virtual void load(DWFContentReader* filter = nullptr,
                      std::uint32_t providerFlags = DWFContentReader::eProvideAll);

    /// Reads the document into `reader`, and leaves this content as it is.
    virtual void load(DWFContentReader& reader);

    /// Deletes all elements, sets and instances. The id, the href and the version stay.
    virtual void unload();
    /// @}

    /// \name Instances
    /// They are kept by the object id of the resource that they were read from.
    /// @{

    /// Of several with one id, the one read last.
    const ById<DWFInstance>& instances() const { return instances_; }

    bool hasResourceInstances(const DWFCore::DWFString& objectId) const;

    /// By the id of their renderable, and those of one renderable as read.
    std::vector<DWFInstance*> resourceInstances(const DWFCore::DWFString& objectId) const;

    /// Deletes them.
    virtual void removeResourceInstances(const DWFCore::DWFString& objectId);

    /// The resource whose instances the instances form writes.
    void setInstancesResource(const DWFCore::DWFString& objectId) { instancesResource_ = objectId; }

    /// Keeps `instance`, which must not be null. Throws `DWFUnexpectedException` unless
    /// `renderableRef` names an object or else a feature.
    std::unique_ptr<DWFInstance> provideInstance(std::unique_ptr<DWFInstance> instance,
                                                 const DWFCore::DWFString& renderableRef,
                                                 const DWFCore::DWFString& objectId) override;
    /// @}

    /// Reads the manifest's entry. Without an id the href must give one, or it throws
    /// `DWFUnexpectedException`.
    void parseAttributeList(const char** attributes) override;
    using DWFXMLBuildable::parseAttributeList;

    /// Writes the manifest's entry, or else the document, or else the instances, as `flags` ask.
    void serializeXML(DWFXMLSerializer& serializer, XMLFlags flags) override;

private:
    friend class DWFContentManager;

    /// An instance, and the id that it had when it was filed.
    struct FiledInstance {
        DWFCore::DWFString id;
        std::unique_ptr<DWFInstance> instance;
    };

    DWFContent* asContent() override { return this; }
    /// A failure names the operation that called it.
    DWFPackageReader& source(
        platform::SourceLocation place = platform::SourceLocation::current()) const;
    void _parseContentDocument(DWFContentReader& reader);

    void serializeDocument(DWFXMLSerializer& serializer, XMLFlags flags);
    void serializeInstances(DWFXMLSerializer& serializer, XMLFlags flags);

    DWFCore::DWFString id_;
    DWFCore::DWFString href_;
    WeakLink<DWFContentManager> manager_;
    WeakLink<DWFPackageReader> source_;
    bool loaded_ = false;
    bool lastLoadFailed_ = false;

    DWFCore::DWFStringKeySkipList<std::vector<FiledInstance>> resourceInstances_;
    ById<DWFInstance> instances_;
    DWFCore::DWFString instancesResource_;
};

}  // namespace DWFModel
