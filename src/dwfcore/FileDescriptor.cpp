/*
 * Gives the optional operations of a descriptor bodies that only throw, so that a derived class
 * overrides just those it supports, while opening, closing and sizing have no such fallback and
 * must be implemented.
 */
#include "dwfcore/FileDescriptor.h"

#include "dwfcore/Exception.h"

namespace DWFCore {

std::size_t DWFFileDescriptor::read(void*, std::size_t) {
    throw DWFNotImplementedException(u"Read operation not implemented for this descriptor");
}

std::int64_t DWFFileDescriptor::seek(Whence, std::int64_t) {
    throw DWFNotImplementedException(u"Seek operation not implemented for this descriptor");
}

std::size_t DWFFileDescriptor::write(const void*, std::size_t) {
    throw DWFNotImplementedException(u"Write operation not implemented for this descriptor");
}

void DWFFileDescriptor::flush() {
    throw DWFNotImplementedException(u"Flush operation not implemented for this descriptor");
}

}  // namespace DWFCore
