#pragma once

#include <cstdint>
#include <span>

#include "dwfcore/InputStream.h"
#include "dwfcore/MaybeOwned.h"

namespace DWFCore {

/// Reads a block of memory, which is not copied and must outlive the stream.
class DWFBufferInputStream : public DWFInputStream {
public:
    DWFBufferInputStream(const void* buffer, std::size_t bytes);
    explicit DWFBufferInputStream(std::span<const std::uint8_t> block) : block_(block) {}

    /// From now on every operation goes to `stream`; null returns to the block.
    void setChainedStream(MaybeOwned<DWFInputStream> stream) { chained_ = std::move(stream); }

    std::size_t available() const override;
    std::size_t read(void* buffer, std::size_t bytes) override;

    /// A position outside the block becomes its nearer end.
    std::int64_t seek(Whence whence, std::int64_t offset) override;

private:
    std::span<const std::uint8_t> block_;
    std::size_t position_ = 0;
    MaybeOwned<DWFInputStream> chained_;
};

}  // namespace DWFCore
