#pragma once

#include <functional>

#include "support/w2d_streams.h"

namespace support {

/// Visits an object of every class that has an opcode and can be written at that version, but for
/// the header, the trailer, the directory and the compression marker, which the file writes itself.
void forEachSample(int version, const std::function<void(const WT_Object&)>& visit);

/// A whole stream of those objects.
Bytes streamOfEveryClass(int version, Form form, bool compressed);

/// One step through a stream that passes over every operand that can be passed over. The header,
/// the trailer, compression markers and images are processed.
WT_Result skipUnlessNeeded(WT_Stream_File& file);

}  // namespace support
