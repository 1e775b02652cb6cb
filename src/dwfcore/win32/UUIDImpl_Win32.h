#pragma once

#include "dwfcore/UUIDImpl.h"
#include "platform/source_location.h"
#include "platform/uuid.h"

namespace DWFCore {

/// Takes a UUID from the system and counts up its first field from there.
///
/// Throws `DWFNotImplementedException` when the system has none to give.
class DWFUUIDImpl_Win32 final : public DWFUUIDImpl {
public:
    using Service = platform::UuidStatus (*)(platform::Uuid&);

    explicit DWFUUIDImpl_Win32(Service service = platform::createUuid) : service_(service) {}

    std::unique_ptr<DWFUUIDImpl> clone() const override;
    const DWFString& uuid(bool squash) override;
    const DWFString& next(bool squash) override;

private:
    /// A failure names the operation that called it.
    const DWFString& acquire(bool squash,
                             platform::SourceLocation place = platform::SourceLocation::current());

    Service service_;
    platform::Uuid current_;
    DWFString text_;  ///< Empty until a UUID has been acquired.
};

}  // namespace DWFCore
