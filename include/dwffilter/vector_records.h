#pragma once

// The records that the descriptors of vector objects are made of. Each `size` is the record's own.

#include "dwffilter/language.h"

#pragma pack(push, 4)

/// 0x00BBGGRR.
typedef uint32_t HostColor;
DWF_CONSTANT(HostColor, kWhite, 0xFFFFFF);

/// The y axis points up. Our kernel is flat: it gives back every z as 0.
typedef struct VectorPoint {
    double x;
    double y;
    double z;
    uint32_t reserved;
} VectorPoint;
DWF_OFFSET(VectorPoint, x, 0);
DWF_OFFSET(VectorPoint, y, 8);
DWF_OFFSET(VectorPoint, z, 16);
DWF_SIZE(VectorPoint, 28);

DWF_ENUM(PenStyle){
    DWF_VALUE(PenStyle, Solid) = 0,      DWF_VALUE(PenStyle, Dash) = 1,
    DWF_VALUE(PenStyle, Dot) = 2,        DWF_VALUE(PenStyle, DashDot) = 3,
    DWF_VALUE(PenStyle, DashDotDot) = 4, DWF_VALUE(PenStyle, None) = 5,
};

typedef struct VectorPen {
    uint32_t size;
    PenStyle style;
    int32_t width;  ///< In drawing units, except that 0 and 1 are one pixel.
    int32_t secondWidth;
    HostColor color;
    uint8_t reserved[44];
} VectorPen;
DWF_OFFSET(VectorPen, size, 0);
DWF_OFFSET(VectorPen, style, 4);
DWF_OFFSET(VectorPen, width, 8);
DWF_OFFSET(VectorPen, secondWidth, 12);
DWF_OFFSET(VectorPen, color, 16);
DWF_SIZE(VectorPen, 64);

DWF_ENUM(BrushStyle){
    DWF_VALUE(BrushStyle, Solid) = 0,
    DWF_VALUE(BrushStyle, Hollow) = 1,
};

/// A brush of size 0 is none: the shape gets a solid brush in its pen's colour.
typedef struct VectorBrush {
    uint32_t size;
    uint32_t reserved1;
    BrushStyle style;
    HostColor color;
    int32_t hatch;  ///< Our kernel neither keeps nor paints it.
    uint8_t reserved2[156];
} VectorBrush;
DWF_OFFSET(VectorBrush, size, 0);
DWF_OFFSET(VectorBrush, reserved1, 4);
DWF_OFFSET(VectorBrush, style, 8);
DWF_OFFSET(VectorBrush, color, 12);
DWF_SIZE(VectorBrush, 176);

DWF_CONSTANT(int32_t, kBoldWeight, 700);
DWF_CONSTANT(size_t, kFaceNameCapacity, 32);

typedef struct VectorFont {
    uint32_t size;
    int32_t height;  ///< The height of the text's descriptor is the one that is painted.
    int32_t width;
    int32_t escapement;  ///< The turn of the baseline, in tenths of a degree.
    int32_t orientation;
    int32_t weight;
    uint8_t italic;
    uint8_t underline;
    uint8_t strikeOut;
    uint8_t characterSet;
    uint8_t reserved[3];
    uint8_t pitchAndFamily;
    WideChar faceName[kFaceNameCapacity];
} VectorFont;
DWF_OFFSET(VectorFont, size, 0);
DWF_OFFSET(VectorFont, height, 4);
DWF_OFFSET(VectorFont, width, 8);
DWF_OFFSET(VectorFont, escapement, 12);
DWF_OFFSET(VectorFont, orientation, 16);
DWF_OFFSET(VectorFont, weight, 20);
DWF_OFFSET(VectorFont, italic, 24);
DWF_OFFSET(VectorFont, underline, 25);
DWF_OFFSET(VectorFont, strikeOut, 26);
DWF_OFFSET(VectorFont, characterSet, 27);
DWF_OFFSET(VectorFont, pitchAndFamily, 31);
DWF_OFFSET(VectorFont, faceName, 32);
DWF_SIZE(VectorFont, 96);

DWF_CONSTANT(int32_t, kLayerTag, 520);

typedef struct LayerHandle {
    int32_t tag;  ///< `kLayerTag`.
    uint32_t id;  ///< Never reused within a drawing; it may need all 32 bits.
} LayerHandle;
DWF_OFFSET(LayerHandle, tag, 0);
DWF_OFFSET(LayerHandle, id, 4);
DWF_SIZE(LayerHandle, 8);

/// What a point of a path is for. A curve takes three points, and the last says whether it closes.
DWF_CONSTANT(uint8_t, kPathClose, 1);  ///< Added to one of the others.
DWF_CONSTANT(uint8_t, kPathLine, 2);
DWF_CONSTANT(uint8_t, kPathCurve, 4);
DWF_CONSTANT(uint8_t, kPathMove, 6);

#pragma pack(pop)
