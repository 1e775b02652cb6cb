#pragma once

#include "dwfhost/arguments.h"

namespace dwfhost {

/// Throws `Failure`.
void run(const Arguments& arguments);

}  // namespace dwfhost
