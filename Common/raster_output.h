#pragma once

#include "dwffilter/filter.h"

/// Paints the drawing at the size that the call asks for, and hands the rows to its callback from
/// the top down. Throws `HostFailure`, also for the answer of a callback that stops the delivery.
void fltRender(const LoadCall& call, VectorHandle& drawing);
