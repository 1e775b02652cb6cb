#pragma once

#include "dwffilter/image_decoder.h"
#include "dwffilter/raster_kernel.h"
#include "dwffilter/vector_kernel.h"
#include "vector/links.h"

namespace dwfhost {

/// The kernel operations that dwfhost calls. `Module` takes them from the module it loaded, which
/// finds its kernels beside it, so that the program needs none that the system's loader would look
/// for before dwfhost has checked where, and shares the module's allocator and file table. Each
/// stays valid while that module is loaded.
struct Kernels {
    decltype(rkOpenFile)* openFile;
    decltype(rkCloseFile)* closeFile;
    decltype(rkInitBitmap)* initBitmap;
    decltype(rkDecodeImage)* decodeImage;
    decltype(vkInitHandle)* initHandle;
    decltype(vkFreeHandle)* freeHandle;
    decltype(vkDescribeLayer)* describeLayer;
    decltype(vkEnumObjects)* enumObjects;
    decltype(vkGetObjectData)* getObjectData;
    decltype(vkFreeObjectData)* freeObjectData;
    decltype(vkGetObjectLink)* getObjectLink;
};

}  // namespace dwfhost
