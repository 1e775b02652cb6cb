#pragma once

#include <memory_resource>
#include <span>
#include <string>
#include <vector>

#include "Common/layer_table.h"
#include "Common/tracked_memory.h"
#include "dwffilter/vector_kernel.h"
#include "w2d/stream/stream_file.h"

class WT_Ellipse;

/// Turns the objects that a stream reads into those of a drawing, in the stream's own units.
///
/// It puts itself among the stream's object callbacks, so the stream must not be read after it is
/// gone. A callback that fails answers `Not_Supported` and leaves the reason in `status`.
class Conversion {
public:
    /// Makes the drawing's first layer, or throws `HostFailure`.
    Conversion(WT_Stream_File& stream, VectorHandle& drawing, ImageDecoder decodeImage);
    Conversion(const Conversion&) = delete;
    Conversion& operator=(const Conversion&) = delete;

    HostResult status() const { return status_; }

    /// Whether a polyline, a polygon or a triangle has been added.
    bool geometryAdded() const { return geometryAdded_; }

private:
    /// The callback that has `convert` take an object.
    template <class Object>
    auto callback(void (Conversion::*convert)(const Object&));

    void setBackground(const WT_Background& background);
    void setLayer(const WT_Layer& layer);
    void setLink(const WT_URL& url);
    void setLineWeight(const WT_Line_Weight& weight);
    void setLinePattern(const WT_Line_Pattern& pattern);

    void addPolyline(const WT_Polyline& polyline);
    void addPolygon(const WT_Polygon& polygon);
    void addPolytriangle(const WT_Polytriangle& strip);
    void addEllipse(const WT_Ellipse& ellipse);
    void addText(const WT_Text& text);
    void addImage(const WT_Image& image);

    bool isVisible() const;
    VectorPen dwfMakePen() const;
    VectorBrush dwfMakeBrush(BrushStyle style = BrushStyle::Solid) const;

    /// Good until the next call.
    VectorPoint* converted(std::span<const WT_Point32> points);

    /// The text as the host takes it: the bytes of an ASCII form are of the ANSI code page.
    std::pmr::u16string wideCopyOf(const WT_Text_String& text);

    template <class Desc>
    ObjectHandle add(ObjectKind kind, Desc desc);
    ObjectHandle rotated(ObjectHandle object, double degrees, const VectorPoint& center);
    void link(const ObjectHandle& object);

    const WT_Attribute_State& rendition_;
    VectorHandle& drawing_;
    ImageDecoder decodeImage_;
    LayerTable layers_;

    TrackedMemory memory_{kLoadSource};
    std::pmr::vector<VectorPoint> points_{&memory_};

    bool linkPending_ = false;
    LinkRecord linkRecord_{};
    std::pmr::u16string linkText_{&memory_};

    PenStyle penStyle_ = PenStyle::Solid;
    std::int32_t penWidth_ = 1;
    HostResult status_ = HostResult::Success;
    bool geometryAdded_ = false;
};
