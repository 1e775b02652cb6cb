#pragma once

#include "dwffilter/vector_drawing.h"

class WT_Plot_Info;

/// Moves and scales every object, proportions kept, so that the drawing starts at the lower left of
/// the printable area and just fits into it; then tells the kernel the paper's units.
/// Throws `HostFailure`.
void dwfFitToExtents(VectorHandle& drawing, const WT_Plot_Info& plotInfo);
