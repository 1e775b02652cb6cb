#pragma once

#include "dwffilter/vector_records.h"
#include "w2d/stream/packed_color.h"

/// The host has no use for opacity.
constexpr HostColor toHostColor(WT_Packed_Color color) {
    return HostColor{color.red()} | HostColor{color.green()} << 8 | HostColor{color.blue()} << 16;
}
