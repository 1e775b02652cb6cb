#pragma once

namespace platform {

/// zlib's allocation hooks. A stream that has them takes its memory where the rest of the module
/// does, so that it runs out, and is counted, where ours is. Each answers null for no room.
void* zlibAllocate(void* opaque, unsigned items, unsigned size) noexcept;
void zlibRelease(void* opaque, void* block) noexcept;

/// Sets both hooks in a zlib stream, before it is started.
template <class Stream>
void useOurMemory(Stream& stream) noexcept {
    stream.zalloc = zlibAllocate;
    stream.zfree = zlibRelease;
    stream.opaque = nullptr;
}

}  // namespace platform
