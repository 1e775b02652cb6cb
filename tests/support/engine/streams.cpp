/*
 * Gathers a stream in a string, appending only as many bytes as each read answered.
 */
#include "support/streams.h"

namespace support {

std::string readToEnd(DWFCore::DWFInputStream& stream, std::size_t chunk) {
    std::string all;
    std::vector<char> buffer(chunk);
    while (const std::size_t count = stream.read(buffer.data(), chunk)) {
        all.append(buffer.data(), count);
    }
    return all;
}

}  // namespace support
