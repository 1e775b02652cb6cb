/*
 * Gets a UUID from service_ and derives later ones by counting up its first field. An empty text_
 * is the sign that acquire must ask the service; otherwise acquire only formats current_ again.
 * next therefore either counts or clears text_ before it calls acquire.
 */
#include "dwfcore/win32/UUIDImpl_Win32.h"

#include <algorithm>

#include "dwfcore/Memory.h"

namespace DWFCore {

std::unique_ptr<DWFUUIDImpl> DWFUUIDImpl_Win32::clone() const {
    return allocate<DWFUUIDImpl_Win32>(u"Failed to allocate clone", *this);
}

const DWFString& DWFUUIDImpl_Win32::uuid(bool squash) {
    return acquire(squash);
}

const DWFString& DWFUUIDImpl_Win32::next(bool squash) {
    constexpr std::uint32_t kLastCounted = 0xFFFFFFEE;
    // With nothing acquired yet, the first UUID is given out uncounted. A first field that has
    // reached 0xFFFFFFEE leads to a new request.
    if (!text_.empty() && current_.first < kLastCounted) {
        ++current_.first;
    } else {
        text_.clear();
    }
    return acquire(squash);
}

const DWFString& DWFUUIDImpl_Win32::acquire(bool squash, platform::SourceLocation place) {
    if (text_.empty() && service_(current_) == platform::UuidStatus::Unavailable) {
        throw DWFNotImplementedException(u"Failed to acquire UUID", place);
    }

    // The squashed form has each field's low byte first; the hexadecimal one shows them as numbers.
    Bytes bytes{};
    const auto put = [&](std::size_t offset, auto field) {
        PutLittleEndian(bytes, offset, sizeof field, field);
        // 0x11223344 is put as 44 33 22 11 when squashed and turned back to 11 22 33 44 for
        // hexadecimal.
        if (!squash) std::reverse(&bytes[offset], &bytes[offset + sizeof field]);
    };
    put(0, current_.first);
    put(4, current_.second);
    put(6, current_.third);
    std::ranges::copy(current_.rest, &bytes[8]);
    return text_ = Format(bytes, squash);
}

}  // namespace DWFCore
