/*
 * Builds presentations, views, nodes and property references from the start and end events of the
 * XML reader. Starts are told apart by depth and name; what is built waits in open_, with nested
 * nodes on a stack, until its end element provides it and passes the result to its parent. Names
 * inside a view that are not known here go to the scene change reader, along with the innermost
 * node's scene. Node endings are matched by depth, so it must be the same at an element's start
 * and end.
 */
#include "dwf/presentation/ContentPresentationReader.h"

#include <utility>

#include "dwf/package/reader/XMLAttributes.h"

namespace DWFModel {

namespace {

using Reader = DWFContentPresentationReader;

// A wrapper element stands above each of them.
constexpr int kPresentationDepth = 2;
// The root has depth 0, its wrapper 1, a presentation 2, the next wrapper 3 and a view 4, so what
// lies inside a view starts at 5.
constexpr int kViewDepth = 4;

/// Moves the ownership of a node to `same`, which is that node as a derived class.
template <class Derived>
std::unique_ptr<Derived> takeAs(std::unique_ptr<DWFContentPresentationNode>& node, Derived* same) {
    // Released first so that the node never has two owners; same must point to the very object
    // that node held.
    static_cast<void>(node.release());
    return std::unique_ptr<Derived>(same);
}

}  // namespace

void DWFContentPresentationReader::notifyStartElement(const char* name, const char** attributes) {
    const std::string_view element = name;
    if (depth() > kViewDepth) {
        startInsideView(element, attributes);
    } else if (depth() == 0) {
        startDocument(element, attributes);
    } else if (depth() == kPresentationDepth && element == "Presentation") {
        if (!wants(eProvidePresentations)) return;
        open_.presentation = builder().buildContentPresentation(attributes);
    } else if (depth() == kViewDepth && element == "View") {
        // endView adds to open_.presentation without a test, so no view may be built without one.
        if (!wants(eProvideViews) || !open_.presentation) return;
        open_.view = builder().buildContentPresentationView(attributes);
    }
}

void DWFContentPresentationReader::startDocument(std::string_view name, const char** attributes) {
    // Clears what a document that broke off may have left behind.
    open_ = {};
    if (name != "ContentPresentation" || !wants(eProvideVersion)) return;
    double version = 0;
    readAttributes(attributes, kNoPrefixes, {{"version", version}});
    provide(&Reader::provideVersion, version);
}

void DWFContentPresentationReader::startInsideView(std::string_view name, const char** attributes) {
    if (name == "Node") {
        if (!wants(eProvideNodes) || !currentContainer()) return;
        openNode(builder().buildContentPresentationNode(attributes));
    } else if (name == "ReferenceNode") {
        if (!wants(eProvideReferenceNodes)) return;
        openNode(builder().buildContentPresentationReferenceNode(attributes));
    } else if (name == "ModelViewNode") {
        if (!wants(eProvideModelViewNodes)) return;
        openNode(builder().buildContentPresentationModelViewNode(attributes));
    } else if (name == "PropertyReference") {
        if (!wants(eProvidePropertyReferences)) return;
        open_.propertyReference = builder().buildPropertyReference(attributes);
    } else if (name == "PropertyReferenceURI") {
        readPropertyReferenceURI(attributes);
    } else {
        open_.sceneChanges.startElement(name, attributes, currentScene());
    }
}

void DWFContentPresentationReader::openNode(std::unique_ptr<DWFContentPresentationNode> node) {
    if (!node) return;
    // Both casts pass null on: a plain node gets neither pointer, a reference node only the first.
    auto* const reference = dynamic_cast<DWFContentPresentationReferenceNode*>(node.get());
    auto* const modelView = dynamic_cast<DWFContentPresentationModelViewNode*>(reference);
    // An element that is not read has no entry. With nodes read at depths 6 and 8 but not at 7,
    // the end at 7 matches nothing, and the node from 8 has already gone to the one from 6.
    open_.nodes.push_back({depth(), std::move(node), reference, modelView});
}

void DWFContentPresentationReader::readPropertyReferenceURI(const char** attributes) const {
    if (open_.nodes.empty() || !open_.nodes.back().reference) return;
    const char* id = nullptr;
    const char* uri = nullptr;
    readAttributes(attributes, kNoPrefixes, {{"propertyReferenceID", id}, {"uri", uri}});
    if (id && uri) open_.nodes.back().reference->setPropertyReferenceURI(id, uri);
}

void DWFContentPresentationReader::notifyEndElement(const char* name) {
    const std::string_view element = name;
    if (depth() == kPresentationDepth) {
        // Nothing here keeps the result, so a presentation survives only if the operation took it
        // over.
        provide(&Reader::provideContentPresentation, std::move(open_.presentation));
    } else if (depth() == kViewDepth) {
        endView();
    } else if (!open_.nodes.empty() && open_.nodes.back().depth == depth()) {
        endNode(element);
    } else if (element == "PropertyReference") {
        endPropertyReference();
    } else if (depth() > kViewDepth) {
        open_.sceneChanges.endElement(element, currentScene());
    }
}

void DWFContentPresentationReader::endView() {
    auto view = provide(&Reader::provideView, std::move(open_.view));
    if (view) open_.presentation->addView(std::move(view));
}

void DWFContentPresentationReader::endPropertyReference() {
    auto reference = provide(&Reader::providePropertyReference, std::move(open_.propertyReference));
    if (reference && open_.view) open_.view->addPropertyReference(std::move(reference));
}

void DWFContentPresentationReader::endNode(std::string_view name) {
    OpenNode ended = std::move(open_.nodes.back());
    open_.nodes.pop_back();
    // The entry is popped by now, so this is the parent and not the node itself.
    DWFContentPresentationNodeContainer* const parent = currentContainer();
    if (!parent) return;

    // Closed first, so that the operation gets a finished scene.
    if (ended.modelView) ended.modelView->close();
    std::unique_ptr<DWFContentPresentationNode> node;
    if (name == "ModelViewNode") {
        node = provide(&Reader::provideModelViewNode, takeAs(ended.node, ended.modelView));
    } else if (name == "ReferenceNode") {
        node = provide(&Reader::provideReferenceNode, takeAs(ended.node, ended.reference));
    } else {
        node = provide(&Reader::provideNode, std::move(ended.node));
    }
    if (node) parent->addNode(std::move(node));
}

DWFContentPresentationNodeContainer* DWFContentPresentationReader::currentContainer() const {
    if (open_.nodes.empty()) return open_.view.get();
    return open_.nodes.back().node.get();
}

DWFModelScene* DWFContentPresentationReader::currentScene() const {
    // Null when the innermost node is of another kind, even if a model view node lies further out.
    return open_.nodes.empty() ? nullptr : open_.nodes.back().modelView;
}

}  // namespace DWFModel
