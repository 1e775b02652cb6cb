#pragma once

#include <array>
#include <functional>
#include <type_traits>

#include "w2d/stream/object.h"

/// The classes whose callback has a setter of its own: the class without its prefix, and the name.
// clang-format off
#define WT_NAMED_CALLBACKS(ROW) \
    ROW(Background, background) \
    ROW(Filled_Ellipse, filled_ellipse) \
    ROW(Layer, layer) \
    ROW(Line_Pattern, line_pattern) \
    ROW(Line_Weight, line_weight) \
    ROW(Outline_Ellipse, outline_ellipse) \
    ROW(Polygon, polygon) \
    ROW(Polyline, polyline) \
    ROW(Polytriangle, polytriangle) \
    ROW(Text, text) \
    ROW(URL, url) \
    ROW(Viewport, viewport)
// clang-format on

#define WT_DECLARE(Name, name) class WT_##Name;
WT_NAMED_CALLBACKS(WT_DECLARE)
#undef WT_DECLARE
class WT_Image;

/// Takes an object that was read. The object is the file's: a callback that keeps it copies it.
template <class Class>
using WT_Callback = std::function<WT_Result(Class&, WT_Stream_File&)>;

/// The image callback has one more argument, which is always 0.
using WT_Image_Callback = std::function<WT_Result(WT_Image&, WT_Stream_File&, int)>;

/// A file's callback for each class of object.
///
/// A callback stands in place of the class's `default_process`, and calls that itself if it wants
/// the rendition kept up to date. An empty one brings the default back.
class WT_Object_Callbacks {
public:
    template <class Class>
    void set_callback(std::type_identity_t<WT_Callback<Class>> callback) {
        WT_Callback<WT_Object>& slot = callbacks_[static_cast<std::size_t>(Class::kId)];
        slot = nullptr;
        if (!callback) return;
        slot = [typed = std::move(callback)](WT_Object& object, WT_Stream_File& file) {
            return typed(static_cast<Class&>(object), file);
        };
    }

#define WT_SETTER(Name, name) void set_##name##_callback(WT_Callback<WT_##Name> callback);
    WT_NAMED_CALLBACKS(WT_SETTER)
#undef WT_SETTER
    void set_image_callback(WT_Image_Callback callback);

    /// Empty while the class has its default.
    const WT_Callback<WT_Object>& object_callback(WT_Object::ID id) const {
        return callbacks_[static_cast<std::size_t>(id)];
    }

private:
    std::array<WT_Callback<WT_Object>, WT_Object::kIdCount> callbacks_;
};
