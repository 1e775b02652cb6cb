#pragma once

#include "dwfcore/Comparator.h"

namespace DWFCore {

/// The file types that a package holds. The table is constant, so any thread may ask.
class DWFMIME {
public:
    DWFMIME() = delete;

    /// The extension, without its dot, that files of exactly this type get; null for an unknown
    /// type. The text is static.
    static const char16_t* LookupExtension(DWFTextView type);
};

}  // namespace DWFCore
