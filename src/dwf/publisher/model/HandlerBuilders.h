/*
 * Lets code ask for a W3D handler by kind without naming the class that makes it. The three
 * builders are independent interfaces whose methods all have a body that calls refuseHandler, so
 * an unsupported kind shows up as an exception at run time and not as a compile error. Kinds whose
 * class is declared here come back as that class, the others as the common base, and in both cases
 * the caller gets a shared pointer.
 */
#pragma once

#include <memory>

#include "platform/source_location.h"

// Declarations are enough to name these types in a shared_ptr that is returned. Code that calls a
// handler's members, or converts a specific pointer to AnyHandler, needs the header of the class,
// because only the definition shows its base.
class BBaseOpcodeHandler;
class TK_Color;
class TK_Cutting_Plane;
class TK_Matrix;
class TK_Visibility;

// One factory for each kind of W3D handler. A builder overrides those that it can take; the others
// throw `DWFNotImplementedException`.
namespace DWFModel {

using AnyHandler = std::shared_ptr<BBaseOpcodeHandler>;

// The default argument is evaluated in each call that omits it, so current() runs in the getter
// that refuses. The attribute noreturn lets those getters do without a return statement, and it
// obliges the definition to leave by throwing. A refusal is thus never a null pointer that a
// caller could test for.
[[noreturn]] void refuseHandler(
    platform::SourceLocation place = platform::SourceLocation::current());

/// Makes the handlers that say how geometry looks.
class DWFAttributeHandlerBuilder {
public:
    // Virtual, so that a builder can be destroyed through a pointer to this interface.
    virtual ~DWFAttributeHandlerBuilder() = default;

    // An AnyHandler offers just what BBaseOpcodeHandler has, such as Read, Write and Reset; data
    // of a particular kind can be reached only after a cast to the actual class.
    virtual AnyHandler getCameraHandler() { refuseHandler(); }
    // An override has to return exactly this type. Shared pointers are not covariant, so
    // AnyHandler in its place does not compile, even though a TK_Color is a BBaseOpcodeHandler.
    virtual std::shared_ptr<TK_Color> getColorHandler() { refuseHandler(); }
    virtual AnyHandler getColorMapHandler() { refuseHandler(); }
    virtual AnyHandler getColorRGBHandler() { refuseHandler(); }
    virtual AnyHandler getEdgePatternHandler() { refuseHandler(); }
    virtual AnyHandler getEdgeWeightHandler() { refuseHandler(); }
    virtual AnyHandler getFacePatternHandler() { refuseHandler(); }
    virtual AnyHandler getHandednessHandler() { refuseHandler(); }
    virtual AnyHandler getHeuristicsHandler() { refuseHandler(); }
    virtual AnyHandler getLinePatternHandler() { refuseHandler(); }
    virtual AnyHandler getLineStyleHandler() { refuseHandler(); }
    virtual AnyHandler getLineWeightHandler() { refuseHandler(); }
    virtual AnyHandler getMarkerSizeHandler() { refuseHandler(); }
    virtual AnyHandler getMarkerSymbolHandler() { refuseHandler(); }
    // getTextureMatrixHandler returns the same type, so the compiler cannot tell the two kinds
    // apart. The difference lies in the opcode that TK_Matrix is constructed with.
    virtual std::shared_ptr<TK_Matrix> getModellingMatrixHandler() { refuseHandler(); }
    virtual AnyHandler getRenderingOptionsHandler() { refuseHandler(); }
    virtual AnyHandler getSelectabilityHandler() { refuseHandler(); }
    virtual AnyHandler getTextAlignmentHandler() { refuseHandler(); }
    virtual AnyHandler getTextFontHandler() { refuseHandler(); }
    virtual AnyHandler getTextPathHandler() { refuseHandler(); }
    virtual AnyHandler getTextSpacingHandler() { refuseHandler(); }
    virtual AnyHandler getUserOptionsHandler() { refuseHandler(); }
    virtual AnyHandler getUnicodeOptionsHandler() { refuseHandler(); }
    virtual std::shared_ptr<TK_Visibility> getVisibilityHandler() { refuseHandler(); }
    virtual AnyHandler getWindowHandler() { refuseHandler(); }
    virtual AnyHandler getWindowFrameHandler() { refuseHandler(); }
    virtual AnyHandler getWindowPatternHandler() { refuseHandler(); }
    // These two hand out nothing, yet they throw like the getters, so a builder that is to accept
    // the pair has to override both, if only with empty bodies.
    virtual void openLocalLightAttributes() { refuseHandler(); }
    virtual void closeLocalLightAttributes() { refuseHandler(); }
    virtual AnyHandler getViewHandler() { refuseHandler(); }
};

/// Makes the handlers of geometry and lights.
class DWFGeometryHandlerBuilder {
public:
    // The three builders have no common base and no method name in common, so a class can derive
    // from several of them without ambiguity.
    virtual ~DWFGeometryHandlerBuilder() = default;

    virtual AnyHandler getAreaLightHandler() { refuseHandler(); }
    virtual AnyHandler getCircleHandler() { refuseHandler(); }
    virtual AnyHandler getCircularArcHandler() { refuseHandler(); }
    virtual AnyHandler getCircularChordHandler() { refuseHandler(); }
    virtual AnyHandler getCircularWedgeHandler() { refuseHandler(); }
    virtual AnyHandler getClipRectangleHandler() { refuseHandler(); }
    virtual AnyHandler getClipRegionHandler() { refuseHandler(); }
    // One handler carries a whole list of planes, so several planes do not call for several
    // handlers.
    virtual std::shared_ptr<TK_Cutting_Plane> getCuttingPlaneHandler() { refuseHandler(); }
    virtual AnyHandler getCylinderHandler() { refuseHandler(); }
    virtual AnyHandler getDistantLightHandler() { refuseHandler(); }
    virtual AnyHandler getEllipseHandler() { refuseHandler(); }
    virtual AnyHandler getEllipticalArcHandler() { refuseHandler(); }
    virtual AnyHandler getGlyphDefinitionHandler() { refuseHandler(); }
    virtual AnyHandler getGridHandler() { refuseHandler(); }
    virtual AnyHandler getImageHandler() { refuseHandler(); }
    virtual AnyHandler getLineHandler() { refuseHandler(); }
    virtual AnyHandler getLocalLightHandler() { refuseHandler(); }
    virtual AnyHandler getMarkerHandler() { refuseHandler(); }
    virtual AnyHandler getMeshHandler() { refuseHandler(); }
    virtual AnyHandler getNURBSCurveHandler() { refuseHandler(); }
    virtual AnyHandler getNURBSSurfaceHandler() { refuseHandler(); }
    virtual AnyHandler getPolyCylinderHandler() { refuseHandler(); }
    virtual AnyHandler getPolygonHandler() { refuseHandler(); }
    virtual AnyHandler getPolylineHandler() { refuseHandler(); }
    virtual AnyHandler getShellHandler() { refuseHandler(); }
    virtual AnyHandler getSphereHandler() { refuseHandler(); }
    virtual AnyHandler getSpotLightHandler() { refuseHandler(); }
    virtual AnyHandler getTextHandler() { refuseHandler(); }
    virtual AnyHandler getTextWithEncodingHandler() { refuseHandler(); }
};

/// Makes the handlers of textures.
class DWFFeatureHandlerBuilder {
public:
    virtual ~DWFFeatureHandlerBuilder() = default;

    virtual AnyHandler getTextureHandler() { refuseHandler(); }
    virtual std::shared_ptr<TK_Matrix> getTextureMatrixHandler() { refuseHandler(); }
};

}  // namespace DWFModel
