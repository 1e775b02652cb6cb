#pragma once

#include "platform/descriptor.h"

namespace dwfhost {

using platform::Descriptor;

}  // namespace dwfhost
