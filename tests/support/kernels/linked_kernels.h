#pragma once

#include "dwfhost/kernels.h"

namespace support {

/// The kernel operations that a test program links, for the parts of dwfhost that it calls without
/// a module.
const dwfhost::Kernels& linkedKernels();

}  // namespace support
