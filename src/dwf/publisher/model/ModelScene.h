#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "dwf/presentation/w3d/Camera.h"
#include "dwf/presentation/w3d/OpcodeHandler.h"
#include "dwf/publisher/model/HandlerBuilders.h"
#include "dwf/publisher/model/ModelSceneChangeHandler.h"

namespace DWFModel {

class DWFInstance;

/// Something that takes changes to a 3D scene. Each operation makes a change of it and hands that
/// to `notify`, which a subclass supplies.
///
///     scene.setCurrentInstanceID(u"door");
///     scene.setVisibility(false);
///     const auto color = scene.getColorHandler();
///     color->setComponents(TK_Color::eDiffuse, {1, 0, 0});
///     color->Notify();
///     scene.close();
class DWFModelScene : public DWFAttributeHandlerBuilder,
                      public DWFGeometryHandlerBuilder,
                      public DWFFeatureHandlerBuilder,
                      public BaseOpcodeHandlerObserver,
                      public DWFXMLSerializable {
public:
    /// What can be locked. Other values are accepted, and written without a name.
    enum Attribute : std::int32_t {
        eColor = 2,
        eCuttingPlane = 4,
        eModellingMatrix = 8,
        eTextureMatrix = 16,
        eVisibility = 32,
    };

    /// Other values are accepted, and written as the last.
    enum DisplayMode : std::int32_t { eShaded = 1, eEdges = 2, eShadedWithEdges = 3 };

    class _W3DXMLPseudoHandler;
    class _W3DAttributeLock;
    class _W3DCamera;
    class _W3DColor;
    class _W3DCuttingPlanes;
    class _W3DDisplayMode;
    class _W3DInstance;
    class _W3DInstanceOptions;
    class _W3DTransform;
    class _W3DVisibility;

    ~DWFModelScene() override;

    /// \name Changes that the caller fills
    /// The scene hears of such a handler when its `Notify` is called, and not before.
    /// @{
    std::shared_ptr<TK_Color> getColorHandler() override;
    std::shared_ptr<TK_Cutting_Plane> getCuttingPlaneHandler() override;
    std::shared_ptr<TK_Matrix> getModellingMatrixHandler() override;
    std::shared_ptr<TK_Matrix> getTextureMatrixHandler() override;
    std::shared_ptr<TK_Visibility> getVisibilityHandler() override;
    /// @}

    virtual void setCurrentInstance(const DWFInstance& instance);

    /// Ends the open instance scope and opens one for `id`. An empty id only does what `close`
    /// does.
    virtual void setCurrentInstanceID(const DWFCore::DWFString& id);

    /// \name Changes to the current instance
    /// @{
    virtual void setGeometricVariationIndex(std::int32_t index);
    virtual void setVisibility(bool visible);
    virtual void setTransparency(bool transparent);
    virtual void lockAttribute(Attribute code);
    virtual void unlockAttribute(Attribute code);
    /// @}

    virtual void setCamera(const W3DCamera& camera, bool smoothTransition);
    virtual void setDisplayMode(DisplayMode mode);

    /// Comes before the changes of a replay.
    virtual void open() {}

    /// Ends the open instance scope, if there is one.
    virtual void close();

    /// Writes "ModelScene" with the changes recorded. A scope that is still open ends with it.
    void serializeXML(DWFXMLSerializer& serializer, XMLFlags flags) override;

protected:
    using Change = std::shared_ptr<DWFModelSceneChangeHandler>;
    using ScopeStart = std::shared_ptr<_W3DInstance>;

    /// The change that began the open instance scope; null when none is open.
    const ScopeStart& currentScope() const { return currentScope_; }

    /// Both go through `notify`. A failure to make the change names the operation that called
    /// them.
    void reopenScope(const _W3DInstance& earlier,
                     platform::SourceLocation place = platform::SourceLocation::current());
    void endScope(platform::SourceLocation place = platform::SourceLocation::current());

    /// What to record for a handler that `notify` was given: the handler itself when this scene
    /// made it, a copy when it is somebody else's, and null when it has been recorded already.
    /// Throws `DWFTypeMismatchException` unless it is a scene change.
    Change changeToRecord(
        BBaseOpcodeHandler* handler,
        platform::SourceLocation place = platform::SourceLocation::current()) const;

    /// A failure of these names the operation that called them.
    void record(Change change,
                platform::SourceLocation place = platform::SourceLocation::current());
    const std::vector<Change>& changes() const { return changes_; }

private:
    /// Give it `kHandlerAllocationFailure`, so that a failure names the caller.
    template <class Handler, class... Arguments>
    std::shared_ptr<Handler> makeObserved(DWFCore::AllocationFailure failure,
                                          Arguments&&... arguments);
    void openScope(ScopeStart start,
                   platform::SourceLocation place = platform::SourceLocation::current());

    std::vector<Change> changes_;
    ScopeStart currentScope_;
};

}  // namespace DWFModel
