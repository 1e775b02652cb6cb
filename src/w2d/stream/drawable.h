#pragma once

#include "w2d/stream/geometry.h"
#include "w2d/stream/object.h"

/// Something that is drawn, with the attributes in force.
class WT_Drawable : public WT_Object {
public:
    /// Empty until `update_bounds` has added a point.
    const WT_Bounds& bounds() const { return bounds_; }

    /// Widens the bounds to hold the drawable. A file, which may be null, supplies the line weight
    /// and the font.
    virtual void update_bounds(const WT_Stream_File* /*file*/) {}

    /// Gives the file a copy to hold back, so that following drawables can be merged into it.
    virtual WT_Result delay(WT_Stream_File&) const { return WT_Result::Not_Supported; }

    /// Writes a drawable that can be held back, now and without syncing any attribute.
    virtual WT_Result dump(WT_Stream_File&) const { return WT_Result::Not_Supported; }

    /// Absorbs a drawable of the same class, if the two join. Throws `Not_Supported` in a class
    /// that is never held back.
    virtual bool merge(const WT_Drawable&) { throw WT_Result::Not_Supported; }

protected:
    /// Adds a point to the bounds; with a file, half its current line weight around the point too.
    void add_to_bounds(WT_Point32 point, const WT_Stream_File* file = nullptr);

private:
    WT_Bounds bounds_;
};
