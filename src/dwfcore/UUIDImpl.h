#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "dwfcore/String.h"

namespace DWFCore {

/// One way of making UUIDs; see `DWFUUID` for the operations.
class DWFUUIDImpl {
public:
    using Bytes = std::array<std::uint8_t, 16>;

    virtual ~DWFUUIDImpl() = default;

    /// A source in the same state, which will give the same UUIDs next.
    virtual std::unique_ptr<DWFUUIDImpl> clone() const = 0;

    virtual const DWFString& uuid(bool squash) = 0;
    virtual const DWFString& next(bool squash) = 0;

protected:
    /// The bytes in order, as Base64 or as hyphenated hexadecimal.
    static DWFString Format(const Bytes& bytes, bool squash);

    static void PutLittleEndian(Bytes& bytes, std::size_t offset, std::size_t size,
                                std::uint64_t value);
};

}  // namespace DWFCore
