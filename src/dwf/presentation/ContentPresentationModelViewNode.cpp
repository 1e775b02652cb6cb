/*
 * Records scene changes so that instance changes lie inside a scope, replays them into another
 * scene and writes them as XML. Notified handlers and the copies made by insertSceneChanges both
 * pass through append, where _preProcessHandler ends or opens a scope before the change is
 * recorded. interrupted_ carries a scope across scene-wide changes. Replay goes the other way and
 * turns each recorded change back into a call on the target.
 */
#include "dwf/presentation/ContentPresentationModelViewNode.h"

#include <utility>
#include <vector>

#include "dwf/package/reader/XMLAttributes.h"
#include "dwf/package/writer/XMLSerializer.h"
#include "dwf/publisher/model/SceneChanges.h"
#include "dwfcore/Memory.h"

namespace DWFModel {

using namespace DWFCore;

namespace {

using Scene = DWFModelScene;

// An option that was not set leaves the target as it is. Variation index 0 is a real value, so
// only a negative one counts as unset.
void replayOptions(const Scene::_W3DInstanceOptions& options, Scene& target) {
    if (options.visibility()) target.setVisibility(*options.visibility());
    if (options.transparency()) target.setTransparency(*options.transparency());
    if (options.geometricVariation() >= 0) {
        target.setGeometricVariationIndex(options.geometricVariation());
    }
}

// A failure names the operation that called it.
void replay(DWFModelSceneChangeHandler* change, Scene& target,
            platform::SourceLocation place = platform::SourceLocation::current()) {
    if (const auto* camera = dynamic_cast<Scene::_W3DCamera*>(change)) {
        target.setCamera(*camera, camera->smoothTransition());
    } else if (const auto* scope = dynamic_cast<Scene::_W3DInstance*>(change)) {
        // The target ends its scopes itself.
        if (!scope->id().empty()) target.setCurrentInstanceID(scope->id());
    } else if (const auto* lock = dynamic_cast<Scene::_W3DAttributeLock*>(change)) {
        lock->locks() ? target.lockAttribute(lock->code()) : target.unlockAttribute(lock->code());
    } else if (const auto* options = dynamic_cast<Scene::_W3DInstanceOptions*>(change)) {
        replayOptions(*options, target);
    } else if (const auto* display = dynamic_cast<Scene::_W3DDisplayMode*>(change)) {
        target.setDisplayMode(display->mode());
    } else if (dynamic_cast<Scene::_W3DXMLPseudoHandler*>(change)) {
        // Tested before the general opcode handler, so a pseudo handler that no branch above took
        // fails here even if it is an opcode handler as well.
        throw DWFTypeMismatchException(
            u"An unknown specialized handler class made it's way onto the change stack.", place);
    } else if (auto* handler = dynamic_cast<BBaseOpcodeHandler*>(change)) {
        target.notify(handler, nullptr);
    } else {
        throw DWFTypeMismatchException(
            u"An unknown handler class made it's way onto the change stack.", place);
    }
}

}  // namespace

void DWFContentPresentationModelViewNode::getModelSceneChanges(DWFModelScene& target) const {
    // The target may be this node.
    const std::vector<Change> recorded =
        allocating(kHandlerAllocationFailure, [&] { return changes(); });
    target.open();
    for (const Change& change : recorded) replay(change.get(), target);
    target.close();
}

void DWFContentPresentationModelViewNode::insertSceneChanges(
    const DWFContentPresentationModelViewNode& other) {
    // The other may be this node.
    const std::vector<Change> inserted =
        allocating(kHandlerAllocationFailure, [&] { return other.changes(); });
    // Flags are joined bit by bit: 1 here and 4 there give 5.
    resetFlags_ |= other.resetFlags_;
    endScope();
    // Going through append works out the scope ends and openings afresh for this node's list.
    for (const Change& change : inserted) append(change->copy());
}

void DWFContentPresentationModelViewNode::close() {
    DWFModelScene::close();
    interrupted_.reset();
}

void DWFContentPresentationModelViewNode::notify(BBaseOpcodeHandler* handler, const void*) {
    if (Change change = changeToRecord(handler)) append(std::move(change));
}

void DWFContentPresentationModelViewNode::append(Change change, platform::SourceLocation place) {
    if (_preProcessHandler(*change)) record(std::move(change), place);
}

/// Ends or opens a scope so that `change` can follow. False for the end of a scope that is not
/// open.
bool DWFContentPresentationModelViewNode::_preProcessHandler(
    const DWFModelSceneChangeHandler& change) {
    const bool inScope = currentScope() != nullptr;
    if (const auto* scope = dynamic_cast<const _W3DInstance*>(&change)) {
        // An empty id marks the end of a scope.
        if (scope->id().empty()) return inScope;
        endScope();
    } else if (!change.isInstanceChange()) {
        // Must be read before endScope, after which there is no current scope. The test keeps the
        // saved scope when a second scene-wide change follows the first.
        if (inScope) interrupted_ = currentScope();
        endScope();
    } else {
        if (!inScope && !interrupted_) {
            throw DWFIllegalStateException(
                u"There is no currently instance to receive this change");
        }
        if (!inScope) reopenScope(*interrupted_);
        interrupted_.reset();
    }
    return true;
}

void DWFContentPresentationModelViewNode::parseAttributeList(const char** attributes) {
    DWFContentPresentationReferenceNode::parseAttributeList(attributes);
    readAttributes(attributes, kNoPrefixes, {{"resetFlags", resetFlags_}});
}

void DWFContentPresentationModelViewNode::serializeXML(DWFXMLSerializer& serializer,
                                                       XMLFlags flags) {
    if (!(flags & XMLFlag::Presentation)) {
        return DWFContentPresentationReferenceNode::serializeXML(serializer, flags);
    }

    const bool ownElement = !(flags & XMLFlag::ElementOpen);
    if (ownElement) serializer.startElement(u"ModelViewNode");
    // Namespace declarations are attributes, so they must come before any child element ends the
    // start tag.
    namespaces_.declare(serializer);
    if (resetFlags_ != 0) serializer.addAttribute(u"resetFlags", resetFlags_);
    // The element is already open, so the base classes add their attributes to it and then write
    // the child nodes.
    DWFContentPresentationReferenceNode::serializeXML(serializer, flags | XMLFlag::ElementOpen);
    DWFModelScene::serializeXML(serializer, flags);
    if (ownElement) serializer.endElement();
}

}  // namespace DWFModel
