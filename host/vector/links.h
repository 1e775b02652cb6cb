#pragma once

#include "dwffilter/vector_drawing.h"

/// For the host, not the filter: what `vkSetObjectLink` and `vkSetObjectLinkText` gave an object.
/// Each is empty when it was not set, and valid until the drawing changes.
DWF_API HostResult DWF_CALL vkGetObjectLink(VectorHandle* drawing, const ObjectHandle* object,
                                            const WideChar** target, const WideChar** text);
