/*
 * Passes each request to the current source, which is made on first use, and on
 * DWFNotImplementedException replaces that source and repeats the request once.
 */
#include "dwfcore/UUID.h"

#include "dwfcore/Memory.h"
#include "dwfcore/ansi/UUIDImpl_ANSI.h"
#include "dwfcore/win32/UUIDImpl_Win32.h"

namespace DWFCore {

const DWFString& DWFUUID::ask(const DWFString& (DWFUUIDImpl::*operation)(bool), bool squash,
                              platform::SourceLocation place) {
    const AllocationFailure noSource(u"Failed to initialize object", place);

    if (!source_) source_ = allocate<DWFUUIDImpl_Win32>(noSource);
    try {
        return (*source_.*operation)(squash);
    } catch (const DWFNotImplementedException&) {
        source_ = allocate<DWFUUIDImpl_ANSI>(noSource);
        // After a failed `next` this steps the new source past its first UUID.
        return (*source_.*operation)(squash);
    }
}

}  // namespace DWFCore
