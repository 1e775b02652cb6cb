/*
 * Keeps the presentations of a resource in memory and turns them into a document and back.
 * readDocument parses a stream with this object as the reader. The provide methods then either
 * keep what the parser built or log it and hand it back. Once a presentation is held,
 * getInputStream no longer gives the packaged bytes but writes the present state through
 * serializeXML. The two logs own nothing and only serve the lookups by id and the walk over the
 * nodes.
 */
#include "dwf/presentation/ContentPresentationResource.h"

#include <cstdint>
#include <utility>

#include "dwf/package/Section.h"
#include "dwf/package/writer/XMLSerializer.h"
#include "dwfcore/BufferInputStream.h"
#include "dwfcore/BufferOutputStream.h"
#include "dwfcore/Memory.h"
#include "dwfcore/UUID.h"
#include "dwfcore/VectorIterator.h"

namespace DWFModel {

using namespace DWFCore;

namespace {

/// What is written, whatever version was read.
constexpr const char16_t* kVersion = u"1.0";
constexpr std::size_t kInitialDocumentSize = 16'384;
constexpr const char16_t* kStreamAllocationFailure = u"Failed to allocate stream";

/// Reads the bytes of a memory stream, which it keeps.
class WrittenDocument final : public DWFBufferInputStream {
public:
    // The base is built before the member, so it takes the buffer's address and size while
    // `written` still owns the stream. Moving the owner afterwards leaves the buffer where it is.
    explicit WrittenDocument(std::unique_ptr<DWFBufferOutputStream> written)
        : DWFBufferInputStream(written->bufferPointer(), written->bytes()),
          written_(std::move(written)) {}

private:
    std::unique_ptr<DWFBufferOutputStream> written_;
};

/// Walks the nodes that are still there.
class LivingNodes final : public DWFVectorIterator<DWFContentPresentationNode*> {
public:
    explicit LivingNodes(const DWFReadingLog& log) : DWFVectorIterator({}) {
        // The pointers are copied here, so a node that is deleted later is not dropped from an
        // iterator already handed out. The downcast holds because the provide methods enter
        // nothing but nodes in this log.
        for (auto* node : log.living()) {
            elements().push_back(static_cast<DWFContentPresentationNode*>(node));
        }
    }
};

}  // namespace

std::unique_ptr<DWFInputStream> DWFContentPresentationResource::getInputStream(bool) {
    if (DWFContentPresentationContainer::empty()) return DWFResource::getInputStream(false);

    auto written = allocate<DWFBufferOutputStream>(kStreamAllocationFailure, kInitialDocumentSize);
    DWFUUID ids;
    const auto serializer = allocate<DWFXMLSerializer>(u"Failed to allocate serializer", ids);
    serializer->attach(*written);
    // Writing can change the elements: one without an id gets one through ensureID and keeps it,
    // so the next document repeats that id.
    serializeXML(*serializer, XMLFlag::Presentation);
    serializer->detach();
    // WrittenDocument reads the address and the byte count once, so all writing must be finished
    // by now.
    return allocate<WrittenDocument>(kStreamAllocationFailure, std::move(written));
}

void DWFContentPresentationResource::readDocument(platform::SourceLocation place) {
    // A document written from half of the presentations would read as if nothing were wrong.
    const auto stream = readFailed_ ? DWFResource::getInputStream(false) : getInputStream(false);
    if (!stream) throw DWFNullPointerException(u"The resource has no stream to read", place);
    // Set before parsing and cleared only after it returns, so an exception leaves it true and the
    // next call takes the packaged document.
    readFailed_ = true;
    DWFSection::_parseDocument(*stream, *this);
    readFailed_ = false;
}

std::unique_ptr<DWFIterator<DWFContentPresentationNode*>> DWFContentPresentationResource::getNodes()
    const {
    return makeIterator<LivingNodes>(nodes_);
}

DWFContentPresentationNode* DWFContentPresentationResource::getNode(const DWFString& id) const {
    return static_cast<DWFContentPresentationNode*>(nodes_.last(id));
}

DWFContentPresentationView* DWFContentPresentationResource::getView(const DWFString& id) const {
    return static_cast<DWFContentPresentationView*>(views_.last(id));
}

void DWFContentPresentationResource::serializeXML(DWFXMLSerializer& serializer, XMLFlags flags) {
    // Tested first, so flags that hold both Presentation and Descriptor write the whole document
    // and not the descriptor entry.
    if (flags & XMLFlag::Presentation) return serializeDocument(serializer, flags);
    if (!isDescriptorForm(flags)) return DWFResource::serializeXML(serializer, flags);

    serializer.startElement(u"ContentPresentationResource", namespaceXML(flags));
    // This writes nothing, but has the reference nodes add the content ids that are written next.
    presentationSerializer().serializeXML(serializer, flags | XMLFlag::ElementOpen);
    DWFResource::serializeXML(serializer, flags | XMLFlag::ElementOpen);
    serializer.endElement();
}

void DWFContentPresentationResource::serializeDocument(DWFXMLSerializer& serializer,
                                                       XMLFlags flags) {
    serializer.startElement(u"ContentPresentation",
                            flags & XMLFlag::Descriptor ? namespaceXML(flags) : DWFString());
    // Attributes belong to the start tag, so the namespaces and the version have to come before
    // the first presentation.
    namespaces_.declare(serializer);
    serializer.addAttribute(u"version", kVersion);
    presentationSerializer().serializeXML(serializer, flags);
    serializer.endElement();
}

std::unique_ptr<DWFContentPresentation> DWFContentPresentationResource::provideContentPresentation(
    std::unique_ptr<DWFContentPresentation> presentation) {
    // The container takes ownership, and the null result leaves the caller nothing to keep. Views
    // and nodes are only logged below and go back to the caller.
    addPresentation(std::move(presentation));
    return nullptr;
}

std::unique_ptr<DWFContentPresentationView> DWFContentPresentationResource::provideView(
    std::unique_ptr<DWFContentPresentationView> view) {
    views_.enter(view->getID(), *view);
    return view;
}

std::unique_ptr<DWFContentPresentationNode> DWFContentPresentationResource::provideNode(
    std::unique_ptr<DWFContentPresentationNode> node) {
    nodes_.enter(node->getID(), *node);
    return node;
}

std::unique_ptr<DWFContentPresentationReferenceNode>
DWFContentPresentationResource::provideReferenceNode(
    std::unique_ptr<DWFContentPresentationReferenceNode> node) {
    // Reference nodes and model view nodes share the log of the plain nodes, so getNode and
    // getNodes cover all three kinds.
    nodes_.enter(node->getID(), *node);
    return node;
}

std::unique_ptr<DWFContentPresentationModelViewNode>
DWFContentPresentationResource::provideModelViewNode(
    std::unique_ptr<DWFContentPresentationModelViewNode> node) {
    nodes_.enter(node->getID(), *node);
    return node;
}

}  // namespace DWFModel
