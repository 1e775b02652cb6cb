#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "dwfcore/InputStream.h"
#include "dwfcore/OutputStream.h"

namespace support {

/// The rest of a stream, read `chunk` bytes at a time until a read answers 0.
std::string readToEnd(DWFCore::DWFInputStream& stream, std::size_t chunk = 65'536);

/// Keeps each write as it came, and "flush" for each flush.
class RecordingStream final : public DWFCore::DWFOutputStream {
public:
    void flush() override { calls.emplace_back("flush"); }
    std::size_t write(const void* buffer, std::size_t bytes) override {
        return calls.emplace_back(static_cast<const char*>(buffer), bytes).size();
    }

    std::vector<std::string> calls;
};

}  // namespace support
