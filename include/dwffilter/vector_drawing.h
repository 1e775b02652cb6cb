#pragma once

// A vector drawing, and the records that the vector kernel's operations take besides descriptors.

#include "dwffilter/vector_objects.h"

#pragma pack(push, 4)

DWF_ENUM(Units){
    DWF_VALUE(Units, Inches) = 0,
    DWF_VALUE(Units, Millimeters) = 5,
    DWF_VALUE(Units, Unspecified) = 11,
};

DWF_CONSTANT(uint32_t, kUnitsRecordTag, 8);

typedef struct UnitsRecord {
    uint32_t tag;  ///< `kUnitsRecordTag`.
    Units units;
    double matrix[4][4];  ///< Row vectors are multiplied from the left: row 3 translates.
} UnitsRecord;
DWF_OFFSET(UnitsRecord, tag, 0);
DWF_OFFSET(UnitsRecord, units, 4);
DWF_OFFSET(UnitsRecord, matrix, 8);
DWF_SIZE(UnitsRecord, 136);

/// Any value but `Keep` lets the vector kernel adjust the size.
DWF_ENUM(SizeMode){
    DWF_VALUE(SizeMode, FitDrawing) = 0,
    DWF_VALUE(SizeMode, Keep) = 1,
};

typedef struct PixelPoint {
    int32_t x;
    int32_t y;
} PixelPoint;
DWF_SIZE(PixelPoint, 8);

/// `right` and `bottom` lie just outside.
typedef struct PixelRectangle {
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
} PixelRectangle;
DWF_SIZE(PixelRectangle, 16);

/// A drawing. The caller provides the record; `vkInitHandle` and `vkFreeHandle` bracket its use.
typedef struct VectorHandle {
    struct VectorContent* content;  ///< The kernel's own.
    uint8_t reserved1[12];
    PixelRectangle view;  ///< Where `vkPaint` puts the extents.
    PixelPoint origin;    ///< Moves the view.
    HostColor background;
    uint8_t reserved2[424];
    int32_t paintFlag;  ///< Our kernel paints alike whether it is 0 or 1.
    uint8_t reserved3[24];
    const HostPalette* palette;
    uint8_t reserved4[4];
    VectorPoint minimum;  ///< With `maximum`, the extents as of the last `vkRecalcExtents`.
    VectorPoint maximum;
    UnitsRecord units;
    uint8_t reserved5[212];
} VectorHandle;
DWF_OFFSET(VectorHandle, view, 16);
DWF_OFFSET(VectorHandle, background, 40);
DWF_OFFSET(VectorHandle, paintFlag, 468);
DWF_OFFSET(VectorHandle, palette, 496);
DWF_OFFSET(VectorHandle, minimum, 504);
DWF_OFFSET(VectorHandle, maximum, 532);
DWF_SIZE(VectorHandle, 908);

DWF_CONSTANT(size_t, kLayerNameCapacity, 64);

typedef struct LayerDesc {
    uint32_t size;
    WideChar name[kLayerNameCapacity];  ///< At most 63 characters and a NUL.
    int32_t visible;                    ///< The objects of a hidden layer are not painted.
    uint32_t reserved[2];
} LayerDesc;
DWF_OFFSET(LayerDesc, size, 0);
DWF_OFFSET(LayerDesc, name, 4);
DWF_OFFSET(LayerDesc, visible, 132);
DWF_SIZE(LayerDesc, 144);

typedef struct ObjectHandle {
    uint32_t id;
    ObjectKind kind;
} ObjectHandle;
DWF_OFFSET(ObjectHandle, id, 0);
DWF_OFFSET(ObjectHandle, kind, 4);
DWF_SIZE(ObjectHandle, 8);

DWF_CONSTANT(size_t, kLongestLinkTarget, 260);

typedef struct LinkRecord {
    int32_t type;  ///< 0.
    WideChar target[264];
    uint32_t reserved;
} LinkRecord;
DWF_OFFSET(LinkRecord, type, 0);
DWF_OFFSET(LinkRecord, target, 4);
DWF_SIZE(LinkRecord, 536);

typedef struct PathRecord {
    int32_t count;
    VectorPoint* points;
    const uint8_t* types;  ///< `kPathMove` and its like, one for each point.
} PathRecord;
DWF_OFFSET(PathRecord, count, 0);
DWF_OFFSET(PathRecord, points, 4);
DWF_OFFSET(PathRecord, types, 8);
DWF_SIZE(PathRecord, 12);

typedef struct PenValues {
    PenStyle style;
    int32_t width;
    int32_t secondWidth;
    HostColor color;
} PenValues;
DWF_SIZE(PenValues, 16);

typedef struct BrushValues {
    BrushStyle style;
    HostColor color;
    int32_t hatch;
} BrushValues;
DWF_SIZE(BrushValues, 12);

/// In degrees, counter-clockwise.
typedef struct RotationAngles {
    double x;
    double y;
    double z;
} RotationAngles;
DWF_SIZE(RotationAngles, 24);

#pragma pack(pop)
