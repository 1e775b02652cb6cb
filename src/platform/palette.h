#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace platform {

/// The index of the entry at the least Euclidean distance from `color`: the first of several, and
/// 0 for an empty palette. A colour is its three low bytes, in any one order.
std::size_t nearestPaletteIndex(std::span<const std::uint32_t> palette, std::uint32_t color);

}  // namespace platform
