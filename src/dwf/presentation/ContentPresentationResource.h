#pragma once

#include <memory>

#include "dwf/package/Resource.h"
#include "dwf/presentation/ContentPresentationReader.h"
#include "dwf/presentation/utility/NamespaceList.h"
#include "dwf/presentation/utility/ReadingLog.h"
#include "platform/source_location.h"

namespace DWFModel {

/// The resource whose document holds presentations. It is that document's reader, and keeps the
/// presentations that it reads.
class DWFContentPresentationResource : public DWFResource,
                                       public DWFContentPresentationContainer,
                                       public DWFContentPresentationReader {
public:
    explicit DWFContentPresentationResource(DWFPackageReader* provider = nullptr)
        : DWFResource(provider) {}

    /// The packaged document while there are no presentations, and from then on one that is written
    /// for the call and belongs to the stream. Neither is cached.
    std::unique_ptr<DWFCore::DWFInputStream> getInputStream(bool cache) override;

    /// Parses the resource's document into the resource. After a failure, what was read until then
    /// stays, and the next call starts from the packaged document again. A resource without a
    /// document fails in the name of the operation that called this one.
    void readDocument(platform::SourceLocation place = platform::SourceLocation::current());

    /// \name What has been read
    /// Borrowed. An object that has since been displaced or deleted is never among them.
    /// @{

    /// In the order in which their elements ended.
    std::unique_ptr<DWFCore::DWFIterator<DWFContentPresentationNode*>> getNodes() const;

    /// The last that was read with that id, or null.
    DWFContentPresentationNode* getNode(const DWFCore::DWFString& id) const;
    DWFContentPresentationView* getView(const DWFCore::DWFString& id) const;
    /// @}

    const DWFXMLNamespace& addNamespace(const DWFCore::DWFString& prefix,
                                        const DWFCore::DWFString& uri) override {
        return namespaces_.add(prefix, uri);
    }

    /// `XMLFlag::Presentation` writes the document. The descriptor form leaves out the properties.
    void serializeXML(DWFXMLSerializer& serializer, XMLFlags flags) override;

    std::unique_ptr<DWFContentPresentation> provideContentPresentation(
        std::unique_ptr<DWFContentPresentation> presentation) override;
    std::unique_ptr<DWFContentPresentationView> provideView(
        std::unique_ptr<DWFContentPresentationView> view) override;
    std::unique_ptr<DWFContentPresentationNode> provideNode(
        std::unique_ptr<DWFContentPresentationNode> node) override;
    std::unique_ptr<DWFContentPresentationReferenceNode> provideReferenceNode(
        std::unique_ptr<DWFContentPresentationReferenceNode> node) override;
    std::unique_ptr<DWFContentPresentationModelViewNode> provideModelViewNode(
        std::unique_ptr<DWFContentPresentationModelViewNode> node) override;

private:
    void serializeDocument(DWFXMLSerializer& serializer, XMLFlags flags);

    DWFNamespaceList namespaces_;
    DWFReadingLog nodes_;
    DWFReadingLog views_;
    bool readFailed_ = false;
};

}  // namespace DWFModel
