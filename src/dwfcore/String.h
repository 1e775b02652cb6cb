#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "dwfcore/Exception.h"

namespace DWFCore {

struct AllocationFailure;

/// The engine's text: a value made of UTF-16 code units, up to 15 of them without an allocation.
///
///     DWFString path = u"section";
///     path.append(u"\\").append(DWFString::FromUTF8(name));
///
/// Narrow text is always UTF-8, and a null pointer is the empty text. An operation that runs out
/// of memory throws `DWFMemoryException` and leaves the string as it was. Pointers and views into
/// a string last until it is changed or moved.
class DWFString {
public:
    /// The count that makes `substring` take the rest of the text.
    static constexpr std::size_t kRest = static_cast<std::size_t>(-1);

    DWFString() noexcept = default;
    DWFString(std::u16string_view text);
    DWFString(const std::u16string& text) : DWFString(std::u16string_view(text)) {}
    DWFString(const char16_t* text) : DWFString(ViewOf(text)) {}
    DWFString(const char* utf8) : DWFString(Decoded(ViewOf(utf8), Here::current())) {}

    /// A malformed byte becomes U+FFFD; a pair encoded as two halves is taken as the pair.
    static DWFString FromUTF8(std::string_view utf8);

    /// A string of single bytes, kept as given. It can be copied, compared with its like and read
    /// with `getUTF8` or `toUTF8`; whatever wants wide text throws `DWFNotImplementedException`.
    static DWFString FromFixedASCII(std::string_view bytes);

    DWFString(const DWFString& other);
    DWFString(DWFString&& other) noexcept { take(other); }
    DWFString& operator=(const DWFString& other);
    DWFString& operator=(DWFString&& other) noexcept {
        if (this != &other) {
            release();
            take(other);
        }
        return *this;
    }
    ~DWFString() { release(); }

    DWFString& assign(const DWFString& other) { return *this = other; }
    DWFString& assign(const char* utf8, std::size_t bytes);
    void clear() noexcept { *this = DWFString(); }

    /// In code units.
    std::size_t length() const { return length_; }
    bool empty() const { return length_ == 0; }
    bool isFixedASCII() const { return fixedASCII_; }

    std::u16string_view view() const { return wide(); }
    operator std::u16string_view() const { return wide(); }

    /// The terminated text, never null.
    const char16_t* c_str() const { return wide().data(); }

    /// The terminated text, or null when the string is empty.
    explicit operator const char16_t*() const { return empty() ? nullptr : wide().data(); }

    bool operator==(const DWFString& other) const {
        return fixedASCII_ == other.fixedASCII_ && units() == other.units();
    }

    /// Beware: the empty string equals a null pointer only, not `u""`. Ask `empty()` for that.
    bool operator==(const char16_t* text) const {
        return text ? !empty() && !fixedASCII_ && units() == text : empty();
    }

    template <class Text>
    requires std::same_as<Text, std::u16string_view> || std::same_as<Text, std::u16string>
    bool operator==(const Text& text) const { return !fixedASCII_ && units() == text; }

    /// Orders by unsigned code units. A fixed-ASCII string is less than nothing.
    bool operator<(const DWFString& other) const {
        if (empty() || other.empty()) return !other.empty();
        return !fixedASCII_ && units() < other.wide();
    }

    DWFString& append(std::u16string_view text) { return _append(text, Here::current()); }
    DWFString& append(const char16_t* text) { return _append(ViewOf(text), Here::current()); }
    DWFString& append(const char* utf8) {
        return _append(Decoded(ViewOf(utf8), Here::current()), Here::current());
    }

    /// Throws `DWFInvalidArgumentException` unless `start` is the position of a character.
    DWFString substring(std::size_t start, std::size_t count = kRest) const;

    /// As `Find`, on this string.
    std::ptrdiff_t find(std::u16string_view wanted, std::ptrdiff_t iOffset = 0,
                        bool reverse = false) const {
        return Search(wide(), wanted, iOffset, reverse);
    }

    std::string toUTF8() const;

    /// Writes the text as `EncodeUTF8` does; an empty string writes nothing and answers 0.
    std::size_t getUTF8(char* buffer, std::size_t size) const;

    /// The same into a new, terminated array.
    std::size_t getUTF8(std::unique_ptr<char[]>* buffer) const;

    /// \name Searching
    /// The position of the first match, or -1. `iOffset` counts the characters to skip at the end
    /// where the search starts, and must not be negative. An empty text is never found.
    /// @{
    static std::ptrdiff_t Find(const char16_t* text, char16_t wanted, std::ptrdiff_t iOffset = 0,
                               bool reverse = false);
    static std::ptrdiff_t Find(const char16_t* text, const char16_t* wanted,
                               std::ptrdiff_t iOffset = 0, bool reverse = false);
    /// @}

    /// \name Codecs
    /// All sizes are in bytes, and a result never counts the terminator. With a null `output` a
    /// codec only measures; an output that is too short throws `DWFOverflowException`.
    /// @{

    /// Reads as `FromUTF8` does. The output must have room for the terminator.
    static std::size_t DecodeUTF8(const char* utf8, std::size_t size, char16_t* output,
                                  std::size_t outputSize);

    /// Stops early at a zero character. The output must have room for the terminator.
    static std::size_t EncodeUTF8(const char16_t* text, std::size_t size, char* output,
                                  std::size_t outputSize);

    /// The alphabet that is not the standard one ends in "+_" and has no padding. No terminator.
    static std::size_t EncodeBase64(const void* bytes, std::size_t size, char* output,
                                    std::size_t outputSize, bool standard);

    /// Escapes markup, control bytes and bytes above 0x7F, and drops zero bytes. The output is
    /// terminated if it has room.
    static std::size_t EncodeXML(const char* text, std::size_t size, char* output,
                                 std::size_t outputSize);

    /// Escapes markup and line ends, and with `escapeNonASCII` all but 0x20 to 0x7F. Stops early at
    /// a zero character. The output is terminated if it has room.
    static std::size_t EncodeXML(const char16_t* text, std::size_t size, char16_t* output,
                                 std::size_t outputSize, bool escapeNonASCII);
    /// @}

    /// \name Numbers
    /// None of these depends on the locale.
    /// @{

    /// The double nearest to the number that starts the text, or 0. Whatever character follows the
    /// integer digits is the decimal point, so "2,25" is 2.25.
    static double ParseDouble(std::string_view text);
    static double ParseDouble(const char* text) { return ParseDouble(ViewOf(text)); }

    /// What "%d" writes.
    static DWFString FormatInteger(std::int64_t value);

    /// What "%.17g" writes, or the same with fewer `digits`; `keepZeros` is the "#" of "%#.2g".
    /// The point is always ".", so the result needs no `NormalizeDecimalPoint`.
    static DWFString FormatDouble(double value, int digits = 17, bool keepZeros = false);

    /// Turns each visible character that stands between two digits into "."; returns `text`.
    static char16_t* NormalizeDecimalPoint(char16_t* text);
    /// @}

private:
    using Here = platform::SourceLocation;

    static constexpr std::size_t kInlineLength = 15;

    struct Heap {
        char16_t* text;
        std::size_t capacity;  ///< The longest text that fits, its terminator aside.
    };
    union Storage {
        char16_t text[kInlineLength + 1];
        Heap heap;
    };

    template <class Char>
    static std::basic_string_view<Char> ViewOf(const Char* text) {
        return text ? text : std::basic_string_view<Char>();
    }
    // A failure in these names the operation that was called: `place` is where it called them.
    static std::ptrdiff_t Search(std::u16string_view text, std::u16string_view wanted,
                                 std::ptrdiff_t iOffset, bool reverse,
                                 Here place = Here::current());
    [[noreturn]] static void RefuseFixedASCII(Here place);
    static DWFString Decoded(std::string_view utf8, Here place);
    std::u16string_view wide(Here place = Here::current()) const {
        if (fixedASCII_) RefuseFixedASCII(place);
        return units();
    }

    /// The units whatever the mode: fixed-ASCII bytes are held one to a unit.
    std::u16string_view units() const {
        return {onHeap_ ? storage_.heap.text : storage_.text, length_};
    }
    char16_t* data() { return onHeap_ ? storage_.heap.text : storage_.text; }
    std::size_t capacity() const { return onHeap_ ? storage_.heap.capacity : kInlineLength; }

    /// These two are for a newly made string: they give it a text, or room for `length` units.
    void _store(std::u16string_view text, const AllocationFailure& failure);
    void makeRoom(std::size_t length, const AllocationFailure& failure);

    DWFString& _append(std::u16string_view text, Here place);
    void appendInPlace(std::u16string_view text);
    void endAt(std::size_t length);

    void release() noexcept {
        if (onHeap_) delete[] storage_.heap.text;
    }
    void take(DWFString& other) noexcept {
        storage_ = other.storage_;
        length_ = other.length_;
        onHeap_ = other.onHeap_;
        fixedASCII_ = other.fixedASCII_;
        other.storage_ = {};
        other.length_ = 0;
        other.onHeap_ = other.fixedASCII_ = false;
    }

    Storage storage_{};
    std::uint32_t length_ = 0;
    bool onHeap_ = false;
    bool fixedASCII_ = false;
};

}  // namespace DWFCore

template <>
struct std::hash<DWFCore::DWFString> : std::hash<std::u16string_view> {};
