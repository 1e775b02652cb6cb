#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "dwf/package/reader/XMLReader.h"
#include "dwf/presentation/ContentPresentation.h"
#include "dwf/presentation/ContentPresentationModelViewNode.h"
#include "dwf/presentation/utility/SceneChangeReader.h"

namespace DWFModel {

/// Reads a "ContentPresentation" document.
///
/// Each object is provided when its element ends, so after its children, and what the operation
/// returns is added to the parent. What is left without a parent is deleted.
class DWFContentPresentationReader : public DWFXMLReader<DWFContentPresentationReader> {
public:
    /// The provider flags. The nodes inside one that is not read go to the next node further out.
    enum Provide : std::uint32_t {
        eProvideVersion = 0x01,
        eProvidePresentations = 0x02,
        eProvideViews = 0x04,
        eProvidePropertyReferences = 0x08,
        eProvideNodes = 0x10,
        eProvideReferenceNodes = 0x20,
        eProvideModelViewNodes = 0x40,
        eProvideAll = 0xFF,
    };

    explicit DWFContentPresentationReader(DWFPackageReader* packageReader = nullptr,
                                          std::uint32_t providerFlags = eProvideAll)
        : DWFXMLReader(packageReader, providerFlags) {}

    void notifyStartElement(const char* name, const char** attributes) override;
    void notifyEndElement(const char* name) override;

    virtual double provideVersion(double version) { return version; }
    virtual std::unique_ptr<DWFContentPresentation> provideContentPresentation(
        std::unique_ptr<DWFContentPresentation> presentation) {
        return presentation;
    }
    virtual std::unique_ptr<DWFContentPresentationView> provideView(
        std::unique_ptr<DWFContentPresentationView> view) {
        return view;
    }
    virtual std::unique_ptr<DWFPropertyReference> providePropertyReference(
        std::unique_ptr<DWFPropertyReference> reference) {
        return reference;
    }
    virtual std::unique_ptr<DWFContentPresentationNode> provideNode(
        std::unique_ptr<DWFContentPresentationNode> node) {
        return node;
    }
    virtual std::unique_ptr<DWFContentPresentationReferenceNode> provideReferenceNode(
        std::unique_ptr<DWFContentPresentationReferenceNode> node) {
        return node;
    }
    virtual std::unique_ptr<DWFContentPresentationModelViewNode> provideModelViewNode(
        std::unique_ptr<DWFContentPresentationModelViewNode> node) {
        return node;
    }

private:
    /// A node whose element is open. The plain pointers are the same object, if it is of that kind.
    struct OpenNode {
        int depth;
        std::unique_ptr<DWFContentPresentationNode> node;
        DWFContentPresentationReferenceNode* reference;
        DWFContentPresentationModelViewNode* modelView;
    };

    /// Owns everything that has been built and not yet handed on.
    struct Unfinished {
        std::unique_ptr<DWFContentPresentation> presentation;
        std::unique_ptr<DWFContentPresentationView> view;
        std::unique_ptr<DWFPropertyReference> propertyReference;
        std::vector<OpenNode> nodes;
        DWFSceneChangeReader sceneChanges;
    };

    void startDocument(std::string_view name, const char** attributes);
    void startInsideView(std::string_view name, const char** attributes);
    void openNode(std::unique_ptr<DWFContentPresentationNode> node);
    void readPropertyReferenceURI(const char** attributes) const;

    void endView();
    void endPropertyReference();
    void endNode(std::string_view name);

    DWFContentPresentationNodeContainer* currentContainer() const;
    DWFModelScene* currentScene() const;

    Unfinished open_;
};

}  // namespace DWFModel
