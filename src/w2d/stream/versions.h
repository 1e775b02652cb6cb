#pragma once

/// The stream versions, as major × 100 + minor, that first had each trait of the format.
///
/// Readers compare them with `WT_Stream_File::stream_version`, writers with `target_version`.
namespace WT_Version {

inline constexpr int kPrimedLegacyCompression = 23;
inline constexpr int kBackgroundOpcode = 25;
inline constexpr int kRedFirstColors = 33;
inline constexpr int kIndexedUrls = 37;
inline constexpr int kCubePalette = 38;
inline constexpr int kZlibCompression = 39;
inline constexpr int kNoDefaultFont = 42;
inline constexpr int kBlocks = 55;
inline constexpr int kPackages = 600;
inline constexpr int kMacros = 601;

/// What is written unless the options say otherwise.
inline constexpr int kDefault = 601;

}  // namespace WT_Version
