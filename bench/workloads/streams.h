#pragma once

#include <functional>
#include <span>
#include <vector>

#include "bench/ratio.h"
#include "support/bytes.h"
#include "w2d/stream/stream_file.h"

namespace bench {

using support::Bytes;
using Content = std::function<void(WT_Stream_File&)>;

inline constexpr int kMillion = 1'000'000;

/// Throws any result but `expected`.
void check(WT_Result result, WT_Result expected = WT_Result::Ok);

/// Visits the same `count` polylines each time: 2 to 16 points, a small random step apart.
void forEachPolyline(int count, const std::function<void(std::span<const WT_Point32>)>& visit);

Content polylines(int count);

/// A short line on each of `count` layers, and then on each of them again.
Content layers(int count);

/// A whole binary stream.
Bytes streamWith(const Content& content, bool compressed = true);

/// zlib alone, on the one block of a compressed stream.
Work inflating(std::function<Bytes()> makeStream);

}  // namespace bench
