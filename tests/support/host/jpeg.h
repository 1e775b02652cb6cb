#pragma once

#include <functional>

#include "dwffilter/vector_records.h"
#include "support/bytes.h"

namespace support {

/// A JPEG of the best quality, whose pixel (0, 0) is the top left.
Bytes jpeg(int width, int height, const std::function<HostColor(int x, int y)>& colorAt,
           bool progressive = false);

/// 32 by 32 pixels: red and green at the top, blue and black below them.
Bytes fourColorJpeg(bool progressive = false);

}  // namespace support
