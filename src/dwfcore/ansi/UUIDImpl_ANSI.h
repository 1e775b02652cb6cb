#pragma once

#include "dwfcore/UUIDImpl.h"
#include "platform/random.h"

namespace DWFCore {

/// Makes UUIDs of the cycle counter and random numbers, for a system that offers none.
class DWFUUIDImpl_ANSI final : public DWFUUIDImpl {
public:
    using Counter = std::uint64_t (*)();

    DWFUUIDImpl_ANSI();
    explicit DWFUUIDImpl_ANSI(Counter counter);

    std::unique_ptr<DWFUUIDImpl> clone() const override;
    const DWFString& uuid(bool squash) override;
    const DWFString& next(bool squash) override;

private:
    void generate();
    void advance();

    Counter counter_;
    platform::RandomGenerator random_;
    Bytes current_{};
    DWFString text_;
};

}  // namespace DWFCore
