/*
 * Defines the concrete changes by stacking three layers. The bottom is either a W3D object joined
 * to the change interface, or a pseudo handler for changes that exist only in XML.
 * `DWFSceneChange` then adds copying and the answer to whether the change needs a current
 * instance, and the final class adds its values and its XML. Scenes create these objects, and they
 * serve as opcode handlers and as recorded changes at once.
 */
#pragma once

#include <optional>
#include <utility>

#include "dwf/package/utility/XMLKeyword.h"
#include "dwf/presentation/w3d/Color.h"
#include "dwf/presentation/w3d/CuttingPlane.h"
#include "dwf/presentation/w3d/Matrix.h"
#include "dwf/presentation/w3d/Visibility.h"
#include "dwf/publisher/model/ModelScene.h"
#include "dwfcore/Memory.h"

// The changes that a model scene records, and the words by which XML names their values.
namespace DWFModel {

// A new `Attribute` needs a row here, or its locks are written without a name. Rows stand for
// single values, so a combination such as 6 (`eColor` with `eCuttingPlane`) matches none.
inline constexpr XMLKeyword<DWFModelScene::Attribute> kSceneAttributes[] = {
    {DWFModelScene::eColor, u"Color"},
    {DWFModelScene::eCuttingPlane, u"CuttingPlane"},
    {DWFModelScene::eModellingMatrix, u"ModellingMatrix"},
    {DWFModelScene::eTextureMatrix, u"TextureMatrix"},
    {DWFModelScene::eVisibility, u"Visibility"},
};

// A row added here is not enough for a new mode: `_W3DDisplayMode::serializeXML` turns every value
// but `eShaded` and `eEdges` into `eShadedWithEdges` before it looks here.
inline constexpr XMLKeyword<DWFModelScene::DisplayMode> kDisplayModes[] = {
    {DWFModelScene::eShaded, u"Shaded"},
    {DWFModelScene::eEdges, u"Edges"},
    {DWFModelScene::eShadedWithEdges, u"ShadedWithEdges"},
};

/// In the order in which they are written.
inline constexpr XMLKeyword<TK_Color::Channel> kColorChannels[] = {
    {TK_Color::eDiffuse, u"diffuse"},   {TK_Color::eSpecular, u"specular"},
    {TK_Color::eMirror, u"mirror"},     {TK_Color::eTransmission, u"transmission"},
    {TK_Color::eEmission, u"emission"}, {TK_Color::eEnvironment, u"environment"},
    {TK_Color::eBump, u"bump"},
};

// Given alone, it lets a failure name the calling operation; paired with a place, it names that
// place instead.
inline constexpr const char16_t* kHandlerAllocationFailure = u"Failed to allocate handler";

/// A change that has no binary form: `Read` and `Write` throw `DWFUnexpectedException`.
class DWFModelScene::_W3DXMLPseudoHandler : public BBaseOpcodeHandler,
                                            public DWFModelSceneChangeHandler {
public:
    // All changes without a binary form share this opcode, so it cannot tell them apart. Code that
    // needs the kind has to ask for the class, as `DWFModelScene::record` does with a
    // `dynamic_cast`.
    _W3DXMLPseudoHandler() : BBaseOpcodeHandler(W3DOpcode::Extended) {}

    W3DStatus Read(W3DStreamToolkit& toolkit) override;
    W3DStatus Write(W3DStreamToolkit& toolkit) override;
};

/// A change that is the W3D object `Handler`.
template <class Handler>
class DWFOpcodeChange : public Handler, public DWFModelSceneChangeHandler {
public:
    using Handler::Handler;
};

// Chosen by each change as a template argument. `Instance` marks those that mean nothing without a
// current instance.
enum class ChangeTarget { Scene, Instance };

/// Gives the class `Change` its `copy` and its `isInstanceChange`.
template <class Change, class Base, ChangeTarget kTarget>
class DWFSceneChange : public Base {
public:
    using Base::Base;

    // `Change` must be the very class that derives from this template, since the cast is not
    // checked; it makes the copy a whole `Change` and not just its base. The copy starts without
    // user attributes because the base's copy constructor skips them: the ordered pointers would
    // otherwise lead into the map of the original.
    std::shared_ptr<DWFModelSceneChangeHandler> copy(
        platform::SourceLocation place = platform::SourceLocation::current()) const final {
        return DWFCore::allocating({kHandlerAllocationFailure, place}, [&] {
            return std::make_shared<Change>(static_cast<const Change&>(*this));
        });
    }
    // True for a color, for example, and false for a camera.
    bool isInstanceChange() const final { return kTarget == ChangeTarget::Instance; }
};

/// With an id, the start of an instance scope, whose element it leaves open; without, the end.
class DWFModelScene::_W3DInstance final
    : public DWFSceneChange<_W3DInstance, _W3DXMLPseudoHandler, ChangeTarget::Scene> {
public:
    // The default, an empty id, makes the change that ends a scope. Even then a string is
    // allocated, so `id` has something to refer to.
    explicit _W3DInstance(const DWFCore::DWFString& id = {})
        : id_(std::make_shared<DWFCore::DWFString>(id)) {}

    const DWFCore::DWFString& id() const { return *id_; }
    void serializeXML(DWFXMLSerializer& serializer, XMLFlags flags) override;

private:
    // Shared with copies, since a few bytes of a document can reopen a scope with a long id.
    std::shared_ptr<const DWFCore::DWFString> id_;
};

/// Any of three settings of an instance. A negative variation is none.
class DWFModelScene::_W3DInstanceOptions final
    : public DWFSceneChange<_W3DInstanceOptions, _W3DXMLPseudoHandler, ChangeTarget::Instance> {
public:
    // Each setter of the scene fills in one setting and leaves the others out.
    // `setTransparency(true)` gives no visibility, a transparency of true and a variation of -1,
    // and so a single element in the XML.
    explicit _W3DInstanceOptions(std::optional<bool> visibility = {},
                                 std::optional<bool> transparency = {},
                                 std::int32_t geometricVariation = -1)
        : visibility_(visibility),
          transparency_(transparency),
          geometricVariation_(geometricVariation) {}

    std::optional<bool> visibility() const { return visibility_; }
    std::optional<bool> transparency() const { return transparency_; }
    std::int32_t geometricVariation() const { return geometricVariation_; }
    void serializeXML(DWFXMLSerializer& serializer, XMLFlags flags) override;

private:
    // Nullopt means that the change says nothing about the setting, which is not the same as
    // turning it off.
    std::optional<bool> visibility_;
    std::optional<bool> transparency_;
    std::int32_t geometricVariation_;
};

// Serves both locking and unlocking, which differ only in `lock_` and in the name of the element.
class DWFModelScene::_W3DAttributeLock final
    : public DWFSceneChange<_W3DAttributeLock, _W3DXMLPseudoHandler, ChangeTarget::Instance> {
public:
    explicit _W3DAttributeLock(Attribute code, bool lock = true) : code_(code), lock_(lock) {}

    Attribute code() const { return code_; }
    bool locks() const { return lock_; }
    void serializeXML(DWFXMLSerializer& serializer, XMLFlags flags) override;

private:
    // Kept as given, even when it is not one of the named values.
    Attribute code_;
    bool lock_;
};

// `mode` returns what the caller passed, even a value outside the enumeration; only the XML
// replaces it. It applies to the scene, so it needs no open instance.
class DWFModelScene::_W3DDisplayMode final
    : public DWFSceneChange<_W3DDisplayMode, _W3DXMLPseudoHandler, ChangeTarget::Scene> {
public:
    explicit _W3DDisplayMode(DisplayMode mode) : mode_(mode) {}

    DisplayMode mode() const { return mode_; }
    void serializeXML(DWFXMLSerializer& serializer, XMLFlags flags) override;

private:
    DisplayMode mode_;
};

// Copies the caller's camera into its own base, so later edits to that camera do not reach the
// change, and the XML reads the values through the inherited getters.
class DWFModelScene::_W3DCamera final
    : public W3DCamera,
      public DWFSceneChange<_W3DCamera, _W3DXMLPseudoHandler, ChangeTarget::Scene> {
public:
    _W3DCamera(const W3DCamera& camera, bool smoothTransition)
        : W3DCamera(camera), smoothTransition_(smoothTransition) {}

    bool smoothTransition() const { return smoothTransition_; }
    void serializeXML(DWFXMLSerializer& serializer, XMLFlags flags) override;

private:
    bool smoothTransition_;
};

// Starts unfilled; the caller sets its values through the `TK_Color` interface. When the scene
// records it as itself and not as a copy, caller and scene share one object, and values set before
// the XML is written still show up there.
class DWFModelScene::_W3DColor final
    : public DWFSceneChange<_W3DColor, DWFOpcodeChange<TK_Color>, ChangeTarget::Instance> {
public:
    void serializeXML(DWFXMLSerializer& serializer, XMLFlags flags) override;
};

// Counts as a change to the scene, unlike the other changes built on W3D objects, so it needs no
// current instance.
class DWFModelScene::_W3DCuttingPlanes final
    : public DWFSceneChange<_W3DCuttingPlanes, DWFOpcodeChange<TK_Cutting_Plane>,
                            ChangeTarget::Scene> {
public:
    void serializeXML(DWFXMLSerializer& serializer, XMLFlags flags) override;
};

// One class for both matrices. The opcode is fixed at construction and picks the element name, so
// it should be `ModellingMatrix` or `TextureMatrix`.
class DWFModelScene::_W3DTransform final
    : public DWFSceneChange<_W3DTransform, DWFOpcodeChange<TK_Matrix>, ChangeTarget::Instance> {
public:
    explicit _W3DTransform(W3DOpcode opcode) : DWFSceneChange(opcode) {}

    void serializeXML(DWFXMLSerializer& serializer, XMLFlags flags) override;
};

// Carries a mask and a value and is written as "Visibility". The plain on or off of
// `setVisibility` is a different change, `_W3DInstanceOptions`, written as "InstanceVisibility".
class DWFModelScene::_W3DVisibility final
    : public DWFSceneChange<_W3DVisibility, DWFOpcodeChange<TK_Visibility>,
                            ChangeTarget::Instance> {
public:
    void serializeXML(DWFXMLSerializer& serializer, XMLFlags flags) override;
};

}  // namespace DWFModel
