#pragma once

#include "dwffilter/filter.h"

/// Writes the drawing, layer by layer, as a compressed stream of version 00.55.
///
/// `Success` means that all of it is in the file. After a failure the file may be incomplete.
HostResult saveDwfFile(const VectorHandle& drawing, FileFormat format, const WideChar* fileName);
