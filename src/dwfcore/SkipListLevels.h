#pragma once

#include <cstddef>

namespace DWFCore {

/// Draws the heights of one skip list's nodes.
class DWFSkipListLevels {
public:
    static constexpr std::size_t kMaxHeight = 31;

    /// From 1 up, each half as likely as the one below, and capped a little above the tallest drawn
    /// so far. Every thread has its own generator, seeded from the cycle counter, so no file can
    /// be laid out to degrade a list.
    std::size_t draw();

private:
    std::size_t bound_ = 5;
};

}  // namespace DWFCore
