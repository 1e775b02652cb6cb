#pragma once

#include "dwffilter/bitmap.h"

/// Our `ImageDecoder`. It answers `UnknownImageFormat` for anything but JPEG, and `BadImage` for a
/// JPEG that is damaged, cut short, in CMYK, or asks for work out of all proportion to its size.
DWF_API HostResult DWF_CALL rkDecodeImage(const uint8_t* data, HostBitmap* bitmap,
                                          uint32_t recordSize, int32_t bitsPerPixel,
                                          ColorOrder order, size_t dataSize, const void* options,
                                          void* information);
