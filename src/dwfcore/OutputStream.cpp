/*
 * Repeats partial writes until all bytes are taken: 10 bytes at 4 per call go out as 4, 4 and 2.
 */
#include "dwfcore/OutputStream.h"

#include <cstdint>

#include "dwfcore/Exception.h"

namespace DWFCore {

void DWFOutputStream::writeAll(const void* buffer, std::size_t bytes) {
    for (std::size_t done = 0; done < bytes;) {
        const std::size_t accepted =
            write(static_cast<const std::uint8_t*>(buffer) + done, bytes - done);
        // Without progress the loop would never end.
        if (accepted == 0) throw DWFIOException(u"Buffer full");
        done += accepted;
    }
}

}  // namespace DWFCore
