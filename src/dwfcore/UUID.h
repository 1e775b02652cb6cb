#pragma once

#include <memory>
#include <utility>

#include "dwfcore/String.h"
#include "dwfcore/UUIDImpl.h"

namespace DWFCore {

/// A source of universally unique identifiers, as text.
///
/// With `squash` the text is the 22 Base64 characters that object ids use; without, 36 characters
/// of upper-case hexadecimal and hyphens. It belongs to the source and lasts until the next call.
/// The system's UUIDs are used until it fails to deliver, and our own generator from then on.
class DWFUUID {
public:
    /// Allocates nothing until it is first asked.
    DWFUUID() = default;

    /// Starts with `source` in the place of the system's.
    explicit DWFUUID(std::unique_ptr<DWFUUIDImpl> source) : source_(std::move(source)) {}

    /// The current UUID.
    const DWFString& uuid(bool squash) { return ask(&DWFUUIDImpl::uuid, squash); }

    /// Moves on to another UUID.
    const DWFString& next(bool squash) { return ask(&DWFUUIDImpl::next, squash); }

private:
    /// A failure names the operation that called it.
    const DWFString& ask(const DWFString& (DWFUUIDImpl::*operation)(bool), bool squash,
                         platform::SourceLocation place = platform::SourceLocation::current());

    std::unique_ptr<DWFUUIDImpl> source_;
};

}  // namespace DWFCore
