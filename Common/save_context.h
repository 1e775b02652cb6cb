#pragma once

#include <array>
#include <memory_resource>
#include <span>
#include <vector>

#include "Common/tracked_memory.h"
#include "dwffilter/vector_kernel.h"
#include "w2d/stream/geometry.h"
#include "w2d/stream/result.h"

class WT_Object;
class WT_Stream_File;

/// Throws `HostFailure` unless a write succeeded: `OutOfMemory` for that, else `WriteFailed`.
void requireWritten(WT_Result result);

/// Writes the objects of a drawing to a stream, with the drawing's longer side as 32,000 units and
/// every colour as the nearest of the default palette. A failure is thrown as `HostFailure`.
///
/// Images, annotations, links, dashes and the turn of an ellipse are not written.
class SaveContext {
public:
    /// The drawing's extents must be up to date. Without `textAsObjects`, text becomes outlines.
    SaveContext(WT_Stream_File& stream, const VectorHandle& drawing, bool textAsObjects);

    void writeBackground();
    void writeLayer(std::int32_t number, const LayerDesc& layer);
    void writeObject(ObjectKind kind, ObjectData& data);

private:
    using Points = std::span<const VectorPoint>;

    /// An ellipse's radii, and its angles in degrees. A sweep of 0 is the whole ellipse.
    struct Arc {
        double major;
        double minor;
        double start = 0;
        double sweep = 0;
    };

    void saveWritePolyline(Points points, const VectorPen& pen, bool close = false);
    void saveWritePolygon(Points points, const VectorPen& pen, const VectorBrush& brush);
    void saveWriteEllipse(const VectorPoint& center, const Arc& arc, const VectorPen& pen,
                          const VectorBrush* brush);
    void saveWriteBezier(const std::array<VectorPoint, 4>& controls, const VectorPen& pen);
    void saveWritePath(const PathRecord& path, const VectorPen& pen);
    void saveWriteText(const TextDesc& text);
    void saveWriteTextOutline(TextDesc& text);
    void saveWriteConverted(const void* data, const VectorPen& pen);
    void writeLine(const VectorPoint& from, const VectorPoint& to, const VectorPen& pen);
    void writeRectangle(const RectangleDesc& rectangle);
    void writeBeziers(const PartsDesc& curves);
    void writeSector(ObjectKind kind, const SectorDesc& sector);

    void saveSetColor(HostColor color);
    std::int32_t savePaletteIndex(HostColor color);
    void write(const WT_Object& object);

    std::int32_t scaled(double length) const;
    WT_Point32 scaled(const VectorPoint& point) const;

    /// Repeats a lone point. Good until the next call.
    std::span<const WT_Point32> scaled(Points points, bool close);

    WT_Stream_File& stream_;
    const VectorHandle& drawing_;
    bool textAsObjects_;
    double scale_;

    TrackedMemory memory_{kSaveSource};
    std::pmr::vector<WT_Point32> points_{&memory_};

    /// The last colour looked up. Black is the palette's first.
    HostColor lastColor_ = 0;
    std::int32_t lastIndex_ = 0;
};
