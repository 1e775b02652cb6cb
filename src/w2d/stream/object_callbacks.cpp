#include "w2d/stream/object_callbacks.h"

#include "w2d/w2d.h"

#define WT_SETTER(Name, name)                                                          \
    void WT_Object_Callbacks::set_##name##_callback(WT_Callback<WT_##Name> callback) { \
        set_callback<WT_##Name>(std::move(callback));                                  \
    }
WT_NAMED_CALLBACKS(WT_SETTER)
#undef WT_SETTER

void WT_Object_Callbacks::set_image_callback(WT_Image_Callback callback) {
    if (!callback) return set_callback<WT_Image>(nullptr);
    set_callback<WT_Image>([callback = std::move(callback)](WT_Image& image, WT_Stream_File& file) {
        return callback(image, file, 0);
    });
}
