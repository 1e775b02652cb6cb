#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "support/scratch_directory.h"

namespace support {

/// A copy of DejaVu Sans whose underline hangs far below its descent, among the fonts of this
/// process under a family of its own, for as long as it lives.
///
/// It points `FONTCONFIG_FILE` at a configuration that adds the copy to the one that was in force,
/// and puts the variable back when it goes. The fonts are listed at the first text measured, so a
/// program makes the face before any test runs (a global object does) and keeps it to the end.
/// Throws when the copy cannot be made.
class HungUnderlineFace {
public:
    static constexpr std::u16string_view kFamily = u"Hung Underline";

    /// What the copy's tables say, in its font units: the ascent above the baseline, the rest
    /// below.
    struct Metrics {
        int ascent = 0;
        int descent = 0;
        int underlineDepth = 0;  ///< To the bottom of the stroke.
        int unitsPerEm = 0;
    };

    HungUnderlineFace();
    HungUnderlineFace(const HungUnderlineFace&) = delete;
    HungUnderlineFace& operator=(const HungUnderlineFace&) = delete;
    ~HungUnderlineFace();

    /// Why there is no copy, when the face to copy is not installed.
    const std::optional<std::string>& missing() const { return missing_; }
    const Metrics& metrics() const { return metrics_; }

private:
    ScratchDirectory directory_;
    std::optional<std::string> former_;
    std::optional<std::string> missing_;
    Metrics metrics_;
};

}  // namespace support
