#pragma once

#include <array>
#include <cstddef>

#include "platform/source_location.h"

namespace DWFCore {

/// The root of every failure that the engine reports: a message and the place of the throw.
///
///     throw DWFIOException(u"Invalid DWF package stream");
///
/// An exception owns nothing and allocates nothing, so making or copying one cannot fail. A text
/// longer than its field is cut.
class DWFException {
public:
    static constexpr std::size_t kMaxMessageLength = 511;

    /// A null message is the empty one.
    DWFException(const char16_t* message, platform::SourceLocation place);

    /// `function` is a qualified name, or a whole signature from which that name is taken.
    DWFException(const char16_t* message, const char* function, const char16_t* file, int line);

    DWFException(const DWFException&) = default;
    DWFException& operator=(const DWFException&) = default;
    virtual ~DWFException() = default;

    /// The class's own name, without the namespace.
    virtual const char16_t* className() const = 0;

    const char16_t* message() const { return message_.data(); }

    /// The operation that threw, such as "DWFCore::DWFString::EncodeXML".
    const char* function() const { return function_.data(); }
    const char16_t* file() const { return file_.data(); }
    int line() const { return line_; }

private:
    std::array<char16_t, kMaxMessageLength + 1> message_{};
    std::array<char, 256> function_{};
    std::array<char16_t, 260> file_{};
    int line_;
};

// An inherited constructor would give this header as the place of every throw.
#define DWF_DEFINE_EXCEPTION(Name)                                                          \
    class Name final : public DWFException {                                                \
    public:                                                                                 \
        explicit Name(const char16_t* message,                                              \
                      platform::SourceLocation place = platform::SourceLocation::current()) \
            : DWFException(message, place) {}                                               \
        Name(const char16_t* message, const char* function, const char16_t* file, int line) \
            : DWFException(message, function, file, line) {}                                \
        const char16_t* className() const override { return u"" #Name; }                    \
    }

DWF_DEFINE_EXCEPTION(DWFMemoryException);           ///< An allocation failed.
DWF_DEFINE_EXCEPTION(DWFOverflowException);         ///< A buffer or a list is too short.
DWF_DEFINE_EXCEPTION(DWFUnexpectedException);       ///< A state that should not occur.
DWF_DEFINE_EXCEPTION(DWFInvalidArgumentException);  ///< An argument is missing or not allowed.
DWF_DEFINE_EXCEPTION(DWFNotImplementedException);   ///< The class or mode lacks the operation.
DWF_DEFINE_EXCEPTION(DWFIOException);               ///< A file or an archive failed or is damaged.
DWF_DEFINE_EXCEPTION(DWFDoesNotExistException);     ///< The item asked for is not there.
DWF_DEFINE_EXCEPTION(DWFInvalidTypeException);      ///< Data of the wrong kind.
DWF_DEFINE_EXCEPTION(DWFIllegalStateException);     ///< An operation in the wrong state.
DWF_DEFINE_EXCEPTION(DWFTypeMismatchException);     ///< An object of the wrong type.
DWF_DEFINE_EXCEPTION(DWFNullPointerException);      ///< A stream, buffer or object is null.
DWF_DEFINE_EXCEPTION(DWFInvalidPasswordException);  ///< A password is wrong or missing.
DWF_DEFINE_EXCEPTION(DWFStringException);           ///< A text cannot be converted.

#undef DWF_DEFINE_EXCEPTION

}  // namespace DWFCore
