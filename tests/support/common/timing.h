#pragma once

#include <functional>

namespace support {

/// The least processor time, in seconds, that a few runs of `work` take: the run that the rest of
/// the machine disturbed least.
double leastProcessorSeconds(const std::function<void()>& work);

}  // namespace support
