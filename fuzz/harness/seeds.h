#pragma once

#include <string>
#include <vector>

#include "support/bytes.h"

namespace fuzz {

/// An input for a fuzzer to start from.
struct Seed {
    std::string name;  ///< Becomes the name of its file.
    support::Piece content;
};

/// Each fuzzer's NAME_seeds.cpp defines this; the build writes what it returns to files.
std::vector<Seed> seeds();

}  // namespace fuzz
