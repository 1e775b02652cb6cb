#pragma once

// What the filter asks of the host's vector kernel. No operation throws: one that runs out of
// memory answers `OutOfMemory` and leaves the drawing as it was. A drawing is used by one thread at
// a time. Parameters called `reserved` are 0.

#include "dwffilter/vector_drawing.h"

// Drawings

/// Makes the record an empty drawing on white, without layers. Allocates nothing.
DWF_API HostResult DWF_CALL vkInitHandle(VectorHandle* drawing);
/// Releases what the drawing holds, and leaves it empty.
DWF_API HostResult DWF_CALL vkFreeHandle(VectorHandle* drawing);
/// Replaces all that `target` holds. Layer and object handles of the source fit the copy too.
DWF_API HostResult DWF_CALL vkCopyHandle(VectorHandle* target, const VectorHandle* source,
                                         uint32_t reserved);
/// Makes a drawing ready to be loaded into; what it holds stays.
DWF_API HostResult DWF_CALL vkPrepare(VectorHandle* drawing);

DWF_API HostResult DWF_CALL vkSetBackground(VectorHandle* drawing, HostColor color);
DWF_API HostResult DWF_CALL vkSetUnits(VectorHandle* drawing, const UnitsRecord* units);
DWF_API HostResult DWF_CALL vkSetPalette(VectorHandle* drawing, const HostPalette* palette);
/// The colour of a fill that does not count as one: in our kernel, the background.
DWF_API HostColor DWF_CALL vkGetReferenceColor(const VectorHandle* drawing);

// Layers

DWF_CONSTANT(uint32_t, kLayerBecomesCurrent, 4);

/// Names compare exactly. With `LayerExists`, `layer` is the one that has the name already.
DWF_API HostResult DWF_CALL vkCreateLayer(VectorHandle* drawing, const LayerDesc* description,
                                          LayerHandle* layer, uint32_t flags);
DWF_API HostResult DWF_CALL vkSetCurrentLayer(VectorHandle* drawing, const LayerHandle* layer);
/// Deletes the layer's objects too. If it was the current layer, none is.
DWF_API HostResult DWF_CALL vkDeleteLayer(VectorHandle* drawing, const LayerHandle* layer);
DWF_API int32_t DWF_CALL vkLayerCount(const VectorHandle* drawing);
/// Layers are counted from 0, in the order they were made.
DWF_API HostResult DWF_CALL vkGetLayer(VectorHandle* drawing, int32_t index, LayerHandle* layer);
DWF_API HostResult DWF_CALL vkDescribeLayer(VectorHandle* drawing, const LayerHandle* layer,
                                            LayerDesc* description);

// Objects. A `description` or `data` is the descriptor of the kind, or an `ObjectData`.

/// Gives a descriptor's header its defaults, all but `size` and `kind`, which the caller sets.
DWF_API HostResult DWF_CALL vkInitObjectDesc(ObjectHeader* header);
/// Copies all that the descriptor points to. A null `layer` is the current one; `object` may be
/// null.
DWF_API HostResult DWF_CALL vkAddObject(VectorHandle* drawing, const LayerHandle* layer,
                                        ObjectKind kind, const void* description,
                                        ObjectHandle* object);

/// Fills `data`, whose arrays the caller may change and must release with `vkFreeObjectData`. After
/// a failure there is nothing to release. An image's pixels stay the drawing's.
DWF_API HostResult DWF_CALL vkGetObjectData(VectorHandle* drawing, const ObjectHandle* object,
                                            ObjectKind kind, void* data);
/// The object keeps its place in the order, its layer, its link and its rotation.
DWF_API HostResult DWF_CALL vkSetObjectData(VectorHandle* drawing, const ObjectHandle* object,
                                            ObjectKind kind, const void* data);
DWF_API HostResult DWF_CALL vkFreeObjectData(ObjectKind kind, void* data);

/// Our kernel turns only about z. A circular arc reports the turn in its start angle, a text in its
/// escapement; an ellipse, a rectangle and an image have it in their header alone.
DWF_API HostResult DWF_CALL vkRotateObject(VectorHandle* drawing, const RotationAngles* angles,
                                           const ObjectHandle* object, const VectorPoint* center,
                                           uint32_t reserved);

DWF_API HostResult DWF_CALL vkSetObjectLink(VectorHandle* drawing, const ObjectHandle* object,
                                            const LinkRecord* link);
/// Our kernel keeps the first 1,024 characters.
DWF_API HostResult DWF_CALL vkSetObjectLinkText(VectorHandle* drawing, const ObjectHandle* object,
                                                const WideChar* text);

/// May get and set objects. Any answer but `Success` ends the enumeration with that result.
typedef HostResult(DWF_CALL* ObjectCallback)(VectorHandle* drawing, const ObjectHandle* object,
                                             void* user);

/// Both go in the order in which the objects were added.
DWF_API HostResult DWF_CALL vkEnumObjects(VectorHandle* drawing, ObjectCallback callback,
                                          void* user, uint32_t reserved);
DWF_API HostResult DWF_CALL vkEnumLayerObjects(VectorHandle* drawing, const LayerHandle* layer,
                                               ObjectCallback callback, void* user,
                                               uint32_t reserved);

DWF_API HostResult DWF_CALL vkGetPen(const VectorPen* pen, PenValues* values);
DWF_API HostResult DWF_CALL vkGetBrush(const VectorBrush* brush, BrushValues* values);

/// The outline of an object as `vkGetObjectData` gave it, rotation included; for a text, of its
/// glyphs. The caller releases it with `vkFreePath`. After a failure the path is empty.
DWF_API HostResult DWF_CALL vkObjectToPath(const void* data, PathRecord* path);
DWF_API HostResult DWF_CALL vkFreePath(PathRecord* path);

// Extents and painting. The extents leave out the width of pens, and objects with a coordinate that
// is absurd or no number, which are not painted either. Those of an empty drawing are all 0.

DWF_API HostResult DWF_CALL vkGetExtents(VectorHandle* drawing, VectorPoint* minimum,
                                         VectorPoint* maximum);

/// Our kernel's view always shows the extents, so each of these three does the same: it brings
/// `minimum` and `maximum` of the record up to date.
DWF_API HostResult DWF_CALL vkRecalcExtents(VectorHandle* drawing, uint32_t reserved1,
                                            uint32_t reserved2);
DWF_API HostResult DWF_CALL vkResetView(VectorHandle* drawing, uint32_t reserved);
DWF_API HostResult DWF_CALL vkRefresh(VectorHandle* drawing, uint32_t reserved);

/// Unless the mode is `Keep`, shortens one side so that the size has the drawing's proportions.
DWF_API HostResult DWF_CALL vkComputeRasterSize(VectorHandle* drawing, SizeMode mode,
                                                int32_t* width, int32_t* height);
DWF_API HostResult DWF_CALL vkSetOrigin(VectorHandle* drawing, const PixelPoint* origin);

DWF_CONSTANT(uint32_t, kPaintBackground, 1);

/// Paints the extents as large as fits into the middle of the drawing's view.
DWF_API HostResult DWF_CALL vkPaint(DeviceContext* context, VectorHandle* drawing, uint32_t flags);
