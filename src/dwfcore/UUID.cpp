#include "dwfcore/UUID.h"

#include "dwfcore/Memory.h"
#include "dwfcore/ansi/UUIDImpl_ANSI.h"
#include "dwfcore/win32/UUIDImpl_Win32.h"

namespace DWFCore {

const DWFString& DWFUUID::ask(const DWFString& (DWFUUIDImpl::*operation)(bool), bool squash) {
    constexpr const char16_t* kNoSource = u"Failed to initialize object";

    if (!source_) source_ = allocate<DWFUUIDImpl_Win32>(kNoSource);
    try {
        return (*source_.*operation)(squash);
    } catch (const DWFNotImplementedException&) {
        source_ = allocate<DWFUUIDImpl_ANSI>(kNoSource);
        return (*source_.*operation)(squash);
    }
}

}  // namespace DWFCore
