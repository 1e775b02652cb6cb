#pragma once

#include <string_view>

namespace DWFModel {

/// An action for `readAttributes` that sets a flag to whether the value is exactly "true".
/// Presentation documents know no other spelling, unlike descriptors.
template <class Flag>
auto exactFlag(Flag& flag) {
    return [&flag](std::string_view value) { flag = value == "true"; };
}

}  // namespace DWFModel
