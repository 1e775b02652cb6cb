/*
 * Builds, copies, grows, searches and converts UTF-16 strings. A new text passes through
 * `makeRoom`, which settles on the inline array or a heap buffer, then has its units written, and
 * ends with `endAt`, which sets the length and the terminator. Work that needs a larger buffer is
 * done on a separate string that is moved in last, so an exception leaves the target as it was.
 * Fixed-ASCII strings share this storage: code that accepts them reads `units()`, while `wide()`
 * throws for them.
 */
#include "dwfcore/String.h"

#include <algorithm>
#include <limits>

#include "dwfcore/Memory.h"
#include "platform/unicode.h"

namespace DWFCore {
namespace {

// Two below 2^32, so that both the length and the count with its terminator fit in 32 bits.
constexpr std::size_t kMaxLength = std::numeric_limits<std::uint32_t>::max() - 1;

/// An assignment does not keep a larger buffer than this for a shorter text.
constexpr std::size_t kMaxReusedCapacity = 63;

constexpr const char16_t* kNoHeapBuffer = u"Failed to allocate new heap buffer";
constexpr const char16_t* kNoBuffer = u"Failed to allocate buffer";
constexpr const char16_t* kNoOutput = u"No output buffer provided";

/// Copies bytes one to a unit, and tells whether all were ASCII.
bool widen(std::string_view bytes, char16_t* units) {
    // Collects the bits of all bytes, so that one test at the end shows whether any had its top
    // bit set.
    unsigned char seen = 0;
    for (const char byte : bytes) {
        seen |= static_cast<unsigned char>(byte);
        *units++ = static_cast<unsigned char>(byte);
    }
    return seen < 0x80;
}

void narrow(std::u16string_view units, char* bytes) {
    for (const char16_t unit : units) *bytes++ = static_cast<char>(unit);
}

}  // namespace

DWFString::DWFString(std::u16string_view text) {
    _store(text, kNoHeapBuffer);
}

// Reads `units()`, because the conversion to a view throws for a fixed-ASCII string.
DWFString::DWFString(const DWFString& other) : DWFString(other.units()) {
    fixedASCII_ = other.fixedASCII_;
}

DWFString DWFString::FromUTF8(std::string_view utf8) {
    return Decoded(utf8, Here::current());
}

DWFString DWFString::Decoded(std::string_view utf8, Here place) {
    // No text has more units than bytes, and nearly all are ASCII.
    DWFString text;
    text.makeRoom(utf8.size(), {u"Failed to allocate decoding buffer", place});
    std::size_t length = utf8.size();
    // The widened units stand if all were ASCII; otherwise decoding writes over them from the
    // start. The bytes C3 A9 get room for 3 units, 6 bytes, terminator included. `DecodeUTF8`
    // answers 2 bytes, so the length becomes 1.
    if (!widen(utf8, text.data())) {
        const std::size_t room = (length + 1) * sizeof(char16_t);
        length = DecodeUTF8(utf8.data(), utf8.size(), text.data(), room) / sizeof(char16_t);
    }
    text.endAt(length);
    return text;
}

DWFString DWFString::FromFixedASCII(std::string_view bytes) {
    DWFString text;
    text.makeRoom(bytes.size(), kNoHeapBuffer);
    widen(bytes, text.data());
    text.endAt(bytes.size());
    // An empty text is not marked, so it equals a default string and `wide()` accepts it.
    text.fixedASCII_ = !bytes.empty();
    return text;
}

DWFString& DWFString::operator=(const DWFString& other) {
    if (this == &other) return *this;
    // With a capacity of 40, a text of 20 units is copied in place; with 100, it moves to a new
    // buffer of 20. An empty `other` also takes this way, which frees a heap buffer.
    if (other.empty() || other.length() > capacity() || capacity() > kMaxReusedCapacity) {
        DWFString copy;
        copy._store(other.units(), kNoHeapBuffer);
        copy.fixedASCII_ = other.fixedASCII_;
        return *this = std::move(copy);
    }
    // Nothing from here on allocates, so the old text can be given up first.
    length_ = 0;
    appendInPlace(other.units());
    fixedASCII_ = other.fixedASCII_;
    return *this;
}

DWFString& DWFString::assign(const char* utf8, std::size_t bytes) {
    return *this = utf8 ? Decoded({utf8, bytes}, Here::current()) : DWFString();
}

DWFString DWFString::substring(std::size_t start, std::size_t count) const {
    // An empty string has no valid start, not even 0. A count past the end is cut by `substr`.
    if (start >= wide().size()) throw DWFInvalidArgumentException(u"Invalid starting position");

    DWFString part;
    part._store(units().substr(start, count), kNoBuffer);
    return part;
}

std::string DWFString::toUTF8() const {
    return allocating(kNoBuffer, [this] {
        if (!fixedASCII_) return platform::toUtf8(units());
        std::string bytes(length(), '\0');
        narrow(units(), bytes.data());
        return bytes;
    });
}

std::size_t DWFString::getUTF8(char* buffer, std::size_t size) const {
    // Stands before the buffer check, so an empty string accepts a null buffer.
    if (empty()) return 0;
    if (!buffer || size == 0) throw DWFInvalidArgumentException(kNoOutput);
    if (!fixedASCII_) return EncodeUTF8(c_str(), length() * sizeof(char16_t), buffer, size);

    const std::u16string_view fitting = units().substr(0, size);
    narrow(fitting, buffer);
    return fitting.size();
}

std::size_t DWFString::getUTF8(std::unique_ptr<char[]>* buffer) const {
    if (!buffer) throw DWFInvalidArgumentException(kNoOutput);

    constexpr std::size_t kMostBytesPerUnit = 3;
    // A lone unit takes at most 3 bytes and a surrogate pair 4 for its two units, so 3 for each
    // suffice. Two units get 2 * 3 + 1 = 7 bytes.
    const std::size_t size = length() * (fixedASCII_ ? 1 : kMostBytesPerUnit) + 1;
    *buffer = allocate<char[]>(kNoBuffer, size);
    return getUTF8(buffer->get(), size);
}

std::ptrdiff_t DWFString::Find(const char16_t* text, char16_t wanted, std::ptrdiff_t iOffset,
                               bool reverse) {
    return Search(ViewOf(text), {&wanted, 1}, iOffset, reverse);
}

std::ptrdiff_t DWFString::Find(const char16_t* text, const char16_t* wanted, std::ptrdiff_t iOffset,
                               bool reverse) {
    return Search(ViewOf(text), ViewOf(wanted), iOffset, reverse);
}

std::ptrdiff_t DWFString::Search(std::u16string_view text, std::u16string_view wanted,
                                 std::ptrdiff_t iOffset, bool reverse, Here place) {
    if (iOffset < 0) {
        throw DWFInvalidArgumentException(u"iOffset must be greater than or equal to zero.", place);
    }
    const auto skipped = static_cast<std::size_t>(iOffset);
    // The second test also keeps the subtraction below from wrapping around.
    if (wanted.empty() || skipped >= text.size()) return -1;

    // Backwards, the offset limits where a match may start, not where it ends. In "abcabc" with an
    // offset of 1 the last start is 6 - 1 - 1 = 4, so "bc" is found at 4, but "c" at 2.
    const std::size_t position =
        reverse ? text.rfind(wanted, text.size() - 1 - skipped) : text.find(wanted, skipped);
    return position == text.npos ? -1 : static_cast<std::ptrdiff_t>(position);
}

void DWFString::RefuseFixedASCII(Here place) {
    throw DWFNotImplementedException(u"This method is not available for fixed ASCII strings.",
                                     place);
}

void DWFString::_store(std::u16string_view text, const AllocationFailure& failure) {
    makeRoom(text.size(), failure);
    appendInPlace(text);
}

// Expects a string without a heap buffer, since it would not free one. It leaves the length alone:
// the caller writes the units and then calls `endAt`.
void DWFString::makeRoom(std::size_t length, const AllocationFailure& failure) {
    if (length <= kInlineLength) return;

    char16_t* const text = allocating(failure, [length] {
        // Thrown inside `allocating`, so that a text too long for `length_` is reported as a
        // failed allocation is.
        if (length > kMaxLength) throw std::bad_alloc();
        return new char16_t[length + 1];
    });
    storage_.heap = {text, length};
    onHeap_ = true;
}

DWFString& DWFString::_append(std::u16string_view text, Here place) {
    const std::size_t length = wide(place).size() + text.size();
    if (length <= capacity()) {
        appendInPlace(text);
        return *this;
    }

    // `text` may lie in this string, so the old buffer goes last.
    DWFString longer;
    // Doubling saves copies when a text is built from many small pieces. With 12 units and 5 more,
    // 17 are needed and max(17, 24) = 24 are reserved.
    longer.makeRoom(std::max(length, std::min(2 * this->length(), kMaxLength)),
                    {empty() ? kNoHeapBuffer : u"Failed to allocate new buffer", place});
    longer.appendInPlace(units());
    longer.appendInPlace(text);
    return *this = std::move(longer);
}

// The caller has made sure of the capacity. `text` may lie in this string, because the copy goes
// behind its last unit.
void DWFString::appendInPlace(std::u16string_view text) {
    std::ranges::copy(text, data() + length_);
    endAt(length_ + text.size());
}

void DWFString::endAt(std::size_t length) {
    length_ = static_cast<std::uint32_t>(length);
    data()[length] = u'\0';
}

}  // namespace DWFCore
