#pragma once

// The descriptors of vector objects: what `vkAddObject` takes and `vkGetObjectData` gives. Angles
// are in degrees, counter-clockwise from the x axis. Arrays and texts are borrowed.

#include "dwffilter/bitmap.h"
#include "dwffilter/vector_records.h"

#pragma pack(push, 4)

DWF_ENUM(ObjectKind){
    DWF_VALUE(ObjectKind, Point) = 1,
    DWF_VALUE(ObjectKind, Line) = 2,
    DWF_VALUE(ObjectKind, Rectangle) = 3,
    DWF_VALUE(ObjectKind, Polyline) = 4,
    DWF_VALUE(ObjectKind, Beziers) = 5,  ///< A `PartsDesc`: a cubic curve for every four points.
    DWF_VALUE(ObjectKind, Polygon) = 6,
    DWF_VALUE(ObjectKind, Ellipse) = 7,
    DWF_VALUE(ObjectKind, Circle) = 8,
    DWF_VALUE(ObjectKind, Arc) = 9,
    DWF_VALUE(ObjectKind, EllipticArc) = 10,
    DWF_VALUE(ObjectKind, Pie) = 11,  ///< A `SectorDesc`, closed through the centre.
    DWF_VALUE(ObjectKind,
              Chord) = 12,  ///< A `SectorDesc`, closed by the line between the arc's ends.
    DWF_VALUE(ObjectKind, Path) = 13,
    DWF_VALUE(ObjectKind, Text) = 14,
    DWF_VALUE(ObjectKind, Image) = 15,
    DWF_VALUE(ObjectKind, Leader) = 16,
    DWF_VALUE(ObjectKind, Marker) = 17,
    DWF_VALUE(ObjectKind, Contours) = 18,  ///< A `PartsDesc`: a closed outline for every part.
    DWF_VALUE(ObjectKind, Spline) = 19,    ///< A `PolylineDesc`: a smooth curve through the points.
};

DWF_CONSTANT(int32_t, kAllPoints, -1);

/// `layer` and `rotation` are reported by `vkGetObjectData`, and ignored in what the kernel is
/// given.
typedef struct ObjectHeader {
    uint32_t size;  ///< Of the whole descriptor.
    ObjectKind kind;
    LayerHandle layer;
    double rotation;  ///< About the centre, or a text's position; from 0 to below 360.
    uint32_t reserved;
    int32_t changedPoint;  ///< `kAllPoints` when a path is set anew; our kernel always takes all.
} ObjectHeader;
DWF_OFFSET(ObjectHeader, size, 0);
DWF_OFFSET(ObjectHeader, kind, 4);
DWF_OFFSET(ObjectHeader, changedPoint, 28);
DWF_SIZE(ObjectHeader, 32);

typedef struct PointDesc {
    ObjectHeader header;
    VectorPoint position;
    VectorPen pen;
} PointDesc;
DWF_OFFSET(PointDesc, position, 32);
DWF_OFFSET(PointDesc, pen, 60);
DWF_SIZE(PointDesc, 124);

typedef struct LineDesc {
    ObjectHeader header;
    VectorPoint ends[2];
    VectorPen pen;
} LineDesc;
DWF_OFFSET(LineDesc, ends, 32);
DWF_OFFSET(LineDesc, pen, 88);
DWF_SIZE(LineDesc, 152);

typedef struct RectangleDesc {
    ObjectHeader header;
    VectorPoint corners[2];
    VectorPen pen;
    VectorBrush brush;
} RectangleDesc;
DWF_OFFSET(RectangleDesc, corners, 32);
DWF_OFFSET(RectangleDesc, pen, 88);
DWF_OFFSET(RectangleDesc, brush, 152);
DWF_SIZE(RectangleDesc, 328);

/// Also describes a polygon that has no brush, such as one triangle of a strip.
typedef struct PolylineDesc {
    ObjectHeader header;
    VectorPoint* points;
    int32_t count;
    VectorPen pen;
} PolylineDesc;
DWF_OFFSET(PolylineDesc, points, 32);
DWF_OFFSET(PolylineDesc, count, 36);
DWF_OFFSET(PolylineDesc, pen, 40);
DWF_SIZE(PolylineDesc, 104);

typedef struct PartsDesc {
    ObjectHeader header;
    VectorPoint* points;
    int32_t count;  ///< Of all the parts together.
    VectorPen pen;
    const int32_t* partSizes;
    int32_t partCount;  ///< 0 when all the points are one part.
} PartsDesc;
DWF_OFFSET(PartsDesc, points, 32);
DWF_OFFSET(PartsDesc, count, 36);
DWF_OFFSET(PartsDesc, pen, 40);
DWF_OFFSET(PartsDesc, partSizes, 104);

DWF_ENUM(FillRule){
    DWF_VALUE(FillRule, EvenOdd) = 1,
    DWF_VALUE(FillRule, NonZero) = 2,
};

typedef struct PolygonDesc {
    ObjectHeader header;
    VectorPoint* points;
    int32_t count;
    VectorPen pen;
    VectorBrush brush;
    FillRule fillRule;
} PolygonDesc;
DWF_OFFSET(PolygonDesc, points, 32);
DWF_OFFSET(PolygonDesc, count, 36);
DWF_OFFSET(PolygonDesc, pen, 40);
DWF_OFFSET(PolygonDesc, brush, 104);
DWF_OFFSET(PolygonDesc, fillRule, 280);
DWF_SIZE(PolygonDesc, 284);

/// The major radius lies along the x axis, until the object is rotated.
typedef struct EllipseDesc {
    ObjectHeader header;
    VectorPoint center;
    VectorPen pen;
    VectorBrush brush;
    double majorRadius;
    double minorRadius;
} EllipseDesc;
DWF_OFFSET(EllipseDesc, center, 32);
DWF_OFFSET(EllipseDesc, pen, 60);
DWF_OFFSET(EllipseDesc, brush, 124);
DWF_OFFSET(EllipseDesc, majorRadius, 300);
DWF_OFFSET(EllipseDesc, minorRadius, 308);
DWF_SIZE(EllipseDesc, 316);

typedef struct CircleDesc {
    ObjectHeader header;
    VectorPoint center;
    VectorPen pen;
    VectorBrush brush;
    double radius;
} CircleDesc;
DWF_OFFSET(CircleDesc, center, 32);
DWF_OFFSET(CircleDesc, pen, 60);
DWF_OFFSET(CircleDesc, brush, 124);
DWF_OFFSET(CircleDesc, radius, 300);
DWF_SIZE(CircleDesc, 308);

typedef struct ArcDesc {
    ObjectHeader header;
    VectorPoint center;
    VectorPen pen;
    double radius;
    double start;
    double sweep;
} ArcDesc;
DWF_OFFSET(ArcDesc, center, 32);
DWF_OFFSET(ArcDesc, pen, 60);
DWF_OFFSET(ArcDesc, radius, 124);
DWF_OFFSET(ArcDesc, start, 132);
DWF_OFFSET(ArcDesc, sweep, 140);
DWF_SIZE(ArcDesc, 148);

/// The point at angle a is (major · cos a, minor · sin a) from the centre, before any rotation.
typedef struct EllipticArcDesc {
    ObjectHeader header;
    VectorPoint center;
    VectorPen pen;
    double majorRadius;
    double minorRadius;
    double start;
    double sweep;
} EllipticArcDesc;
DWF_OFFSET(EllipticArcDesc, center, 32);
DWF_OFFSET(EllipticArcDesc, pen, 60);
DWF_OFFSET(EllipticArcDesc, majorRadius, 124);
DWF_OFFSET(EllipticArcDesc, minorRadius, 132);
DWF_OFFSET(EllipticArcDesc, start, 140);
DWF_OFFSET(EllipticArcDesc, sweep, 148);
DWF_SIZE(EllipticArcDesc, 156);

typedef struct SectorDesc {
    ObjectHeader header;
    VectorPoint center;
    VectorPen pen;
    VectorBrush brush;
    double radius;
    double start;
    double sweep;
} SectorDesc;
DWF_OFFSET(SectorDesc, center, 32);
DWF_OFFSET(SectorDesc, pen, 60);
DWF_OFFSET(SectorDesc, brush, 124);
DWF_OFFSET(SectorDesc, radius, 300);
DWF_OFFSET(SectorDesc, start, 308);
DWF_OFFSET(SectorDesc, sweep, 316);
DWF_SIZE(SectorDesc, 324);

typedef struct PathDesc {
    ObjectHeader header;
    VectorPoint* points;
    int32_t count;
    const uint8_t* types;  ///< `kPathMove` and its like, one for each point.
    VectorPen pen;
} PathDesc;
DWF_OFFSET(PathDesc, points, 32);
DWF_OFFSET(PathDesc, count, 36);
DWF_OFFSET(PathDesc, types, 40);
DWF_OFFSET(PathDesc, pen, 44);

DWF_CONSTANT(uint32_t, kTextOnBaseline, 0x08);
DWF_CONSTANT(uint32_t, kTextNarrowed, 0x20);

/// Painted in the brush's colour, or in the pen's when the brush is hollow.
typedef struct TextDesc {
    ObjectHeader header;
    VectorPoint position;  ///< The start of the baseline.
    const WideChar* text;
    uint32_t flags;
    double height;  ///< The size of the font's em.
    double width;   ///< Kept, but text is always painted at its natural width.
    VectorPen pen;
    VectorBrush brush;
    VectorFont font;
} TextDesc;
DWF_OFFSET(TextDesc, position, 32);
DWF_OFFSET(TextDesc, text, 60);
DWF_OFFSET(TextDesc, flags, 64);
DWF_OFFSET(TextDesc, height, 68);
DWF_OFFSET(TextDesc, width, 76);
DWF_OFFSET(TextDesc, pen, 84);
DWF_OFFSET(TextDesc, brush, 148);
DWF_OFFSET(TextDesc, font, 324);
DWF_SIZE(TextDesc, 420);

typedef struct ImageDesc {
    ObjectHeader header;
    VectorPoint corners[2];  ///< Where the bitmap's bottom left and top right go.
    uint32_t bitmapSize;     ///< The size of the next field.
    HostBitmap bitmap;
} ImageDesc;
DWF_OFFSET(ImageDesc, corners, 32);
DWF_OFFSET(ImageDesc, bitmapSize, 88);
DWF_OFFSET(ImageDesc, bitmap, 92);
DWF_SIZE(ImageDesc, 260);

/// A line of annotation.
typedef struct LeaderDesc {
    ObjectHeader header;
    uint8_t reserved[12];
    VectorPoint ends[2];
    VectorPen pen;
} LeaderDesc;
DWF_OFFSET(LeaderDesc, ends, 44);
DWF_OFFSET(LeaderDesc, pen, 100);

/// A dot of annotation.
typedef struct MarkerDesc {
    ObjectHeader header;
    VectorPoint position;
    uint8_t reserved[12];
    VectorPen pen;
} MarkerDesc;
DWF_OFFSET(MarkerDesc, position, 32);
DWF_OFFSET(MarkerDesc, pen, 72);

/// Room for the descriptor of any kind.
typedef union ObjectData {
    ObjectHeader header;
    PointDesc point;
    LineDesc line;
    RectangleDesc rectangle;
    PolylineDesc polyline;
    PartsDesc parts;
    PolygonDesc polygon;
    EllipseDesc ellipse;
    CircleDesc circle;
    ArcDesc arc;
    EllipticArcDesc ellipticArc;
    SectorDesc sector;
    PathDesc path;
    TextDesc text;
    ImageDesc image;
    LeaderDesc leader;
    MarkerDesc marker;
} ObjectData;

#pragma pack(pop)
