#pragma once

#include "w2d/stream/bytes.h"

/// What both compression methods know before the first byte of a block: common opcodes, every run
/// of four digits, and three palettes.
struct WT_Preset_Dictionary {
    static constexpr std::size_t kSize = 13'523;
    static constexpr std::size_t kZlibSize = 11'476;

    /// The length of the opcodes at its start, which streams before 00.37 did not have.
    static constexpr std::size_t kNewerOpcodesSize = 65;

    static WT_Bytes bytes();
    static WT_Bytes for_zlib() { return bytes().first(kZlibSize); }
};
