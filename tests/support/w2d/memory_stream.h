#pragma once

#include <cstddef>
#include <limits>

#include "support/bytes.h"
#include "w2d/stream/stream_file.h"

namespace support {

/// Bytes in memory behind the stream callbacks of a file, which it must outlive.
struct MemoryStream {
    static constexpr std::size_t kUnlimited = std::numeric_limits<std::size_t>::max();

    /// Installs the callbacks and opens the file.
    WT_Result open(WT_Stream_File& file, WT_File_Mode mode);

    Bytes bytes{};
    std::size_t position = 0;

    /// With a limit, every other read also delivers nothing, so that a reader stops at every byte.
    std::size_t bytesPerRead = kUnlimited;

    /// A write that would go beyond this fails.
    std::size_t capacity = kUnlimited;
};

}  // namespace support
