#pragma once

#include <cstdint>

#include "raster/tracked.h"

namespace host {

/// The pixels of a bitmap as Cairo wants them, 0x00RRGGBB from the top down, at a size no greater
/// than the bitmap's. Each is the mean of those it stands for.
Vector<std::uint32_t> thumbnail(const HostBitmap& bitmap, int width, int height);

}  // namespace host
