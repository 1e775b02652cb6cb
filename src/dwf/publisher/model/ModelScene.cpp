/*
 * Turns calls on the scene into change objects that have the scene as their observer, and
 * announces them with `Notify`; the handler getters hand the change out instead, for the caller to
 * fill and announce. Notifications go to the `notify` of a subclass, which can pass the handler to
 * `changeToRecord` and the result to `record`. One instance scope at most is tracked as open, in
 * `currentScope_`, and opening another ends it first. `serializeXML` then writes the recorded list
 * in order.
 */
#include "dwf/publisher/model/ModelScene.h"

#include <utility>

#include "dwf/package/content/Instance.h"
#include "dwf/package/writer/XMLSerializer.h"
#include "dwf/publisher/model/SceneChanges.h"

namespace DWFModel {

using namespace DWFCore;

// Lets go of the newest change first, an order that the vector's own destructor does not promise.
DWFModelScene::~DWFModelScene() {
    while (!changes_.empty()) changes_.pop_back();
}

// The observer routes the handler's `Notify` back to this scene. `changeToRecord` also compares
// it, to tell the scene's own handlers from those of others.
template <class Handler, class... Arguments>
std::shared_ptr<Handler> DWFModelScene::makeObserved(AllocationFailure failure,
                                                     Arguments&&... arguments) {
    return allocating(failure, [&] {
        auto handler = std::make_shared<Handler>(std::forward<Arguments>(arguments)...);
        handler->setObserver(this);
        return handler;
    });
}

std::shared_ptr<TK_Color> DWFModelScene::getColorHandler() {
    return makeObserved<_W3DColor>(kHandlerAllocationFailure);
}

std::shared_ptr<TK_Cutting_Plane> DWFModelScene::getCuttingPlaneHandler() {
    return makeObserved<_W3DCuttingPlanes>(kHandlerAllocationFailure);
}

std::shared_ptr<TK_Matrix> DWFModelScene::getModellingMatrixHandler() {
    return makeObserved<_W3DTransform>(kHandlerAllocationFailure, W3DOpcode::ModellingMatrix);
}

std::shared_ptr<TK_Matrix> DWFModelScene::getTextureMatrixHandler() {
    return makeObserved<_W3DTransform>(kHandlerAllocationFailure, W3DOpcode::TextureMatrix);
}

std::shared_ptr<TK_Visibility> DWFModelScene::getVisibilityHandler() {
    return makeObserved<_W3DVisibility>(kHandlerAllocationFailure);
}

void DWFModelScene::setCurrentInstance(const DWFInstance& instance) {
    setCurrentInstanceID(instance.id());
}

void DWFModelScene::setCurrentInstanceID(const DWFString& id) {
    // In `_W3DInstance` an empty id means the end of a scope, so it must not be passed to
    // `openScope` as a start.
    if (id.empty()) return close();
    openScope(makeObserved<_W3DInstance>(kHandlerAllocationFailure, id));
}

void DWFModelScene::setGeometricVariationIndex(std::int32_t index) {
    // The two nullopts leave visibility and transparency unstated, so that only the variation is
    // written. A negative index writes no element.
    makeObserved<_W3DInstanceOptions>(kHandlerAllocationFailure, std::nullopt, std::nullopt, index)
        ->Notify();
}

void DWFModelScene::setVisibility(bool visible) {
    makeObserved<_W3DInstanceOptions>(kHandlerAllocationFailure, visible)->Notify();
}

void DWFModelScene::setTransparency(bool transparent) {
    makeObserved<_W3DInstanceOptions>(kHandlerAllocationFailure, std::nullopt, transparent)
        ->Notify();
}

void DWFModelScene::lockAttribute(Attribute code) {
    makeObserved<_W3DAttributeLock>(kHandlerAllocationFailure, code, true)->Notify();
}

void DWFModelScene::unlockAttribute(Attribute code) {
    makeObserved<_W3DAttributeLock>(kHandlerAllocationFailure, code, false)->Notify();
}

void DWFModelScene::setCamera(const W3DCamera& camera, bool smoothTransition) {
    makeObserved<_W3DCamera>(kHandlerAllocationFailure, camera, smoothTransition)->Notify();
}

void DWFModelScene::setDisplayMode(DisplayMode mode) {
    makeObserved<_W3DDisplayMode>(kHandlerAllocationFailure, mode)->Notify();
}

void DWFModelScene::close() {
    endScope();
}

void DWFModelScene::reopenScope(const _W3DInstance& earlier, platform::SourceLocation place) {
    // The copy shares the id of `earlier` but counts as unrecorded, so it can enter the list even
    // when `earlier` is there already.
    openScope(makeObserved<_W3DInstance>({kHandlerAllocationFailure, place}, earlier), place);
}

// With "door" open, a start for "wall" gives two notifications: an end, whose id is empty, and
// then "wall". The start was made before this call, so a failure to allocate it leaves the old
// scope open.
void DWFModelScene::openScope(ScopeStart start, platform::SourceLocation place) {
    endScope(place);
    start->Notify();
    currentScope_ = std::move(start);
}

void DWFModelScene::endScope(platform::SourceLocation place) {
    if (!currentScope_) return;
    makeObserved<_W3DInstance>({kHandlerAllocationFailure, place})->Notify();
    // `record` clears this too, but a `notify` need not call `record`.
    currentScope_.reset();
}

DWFModelScene::Change DWFModelScene::changeToRecord(BBaseOpcodeHandler* handler,
                                                    platform::SourceLocation place) const {
    // A null handler fails this cast as well, and so throws.
    auto* const change = dynamic_cast<DWFModelSceneChangeHandler*>(handler);
    if (!change) {
        throw DWFTypeMismatchException(
            u"Bad handler observed - this handler cannot modify the scene.", place);
    }
    // Null when no shared_ptr owns the change, as for one on the stack; the list can then only
    // keep a copy.
    const Change shared = change->weak_from_this().lock();
    if (!shared || handler->observer() != this) return change->copy(place);
    return change->recorded_ ? nullptr : shared;
}

// `change` must not be null, so a null from `changeToRecord` has to be dropped before this call.
// The scope is looked up first because the move empties `change`.
void DWFModelScene::record(Change change, platform::SourceLocation place) {
    const auto scope = std::dynamic_pointer_cast<_W3DInstance>(change);
    allocating({kHandlerAllocationFailure, place},
               [&] { changes_.emplace_back(std::move(change)); });
    // Reached only once the list holds the change, so a failed allocation does not mark it as
    // recorded.
    changes_.back()->recorded_ = true;
    if (scope) currentScope_ = scope->id().empty() ? nullptr : scope;
}

void DWFModelScene::serializeXML(DWFXMLSerializer& serializer, XMLFlags flags) {
    serializer.startElement(u"ModelScene");
    for (const Change& change : changes_) change->serializeXML(serializer, flags);
    // The start of a scope leaves its element open and the matching end closes it. After "door"
    // and a visibility change with no end, two elements are still open here: the instance's and
    // "ModelScene".
    if (!changes_.empty() && currentScope_) serializer.endElement();
    serializer.endElement();
}

}  // namespace DWFModel
