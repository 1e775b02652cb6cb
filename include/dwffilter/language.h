#pragma once

// What lets the boundary compile as C and as C++, and without a C library.
//
// Every record is packed to 4 bytes, so a double or a pointer in one may be misaligned: read and
// write such a field by value, and never bind a reference to it (as `std::min` would).

#include <stddef.h>
#include <stdint.h>

// clang-format off
#ifdef __cplusplus
#define DWF_LINKAGE extern "C"
#define DWF_ASSERT static_assert
#define DWF_CONSTANT(Type, name, value) inline constexpr Type name = value
#define DWF_ENUM(Type) enum class Type : int32_t
#define DWF_VALUE(Type, Name) Name
typedef char16_t WideChar;
#else
#define DWF_LINKAGE extern
#define DWF_ASSERT _Static_assert
#define DWF_CONSTANT(Type, name, value) enum { name = value }
#define DWF_ENUM(Type) typedef int32_t Type; enum
/// `HostResult::Success` of C++ is `HostResult_Success` in C.
#define DWF_VALUE(Type, Name) Type##_##Name
typedef uint_least16_t WideChar;
#endif
// clang-format on

#ifdef _WIN32
#define DWF_API DWF_LINKAGE
#define DWF_CALL __stdcall
#else
#define DWF_API DWF_LINKAGE __attribute__((visibility("default")))
#define DWF_CALL
#endif

/// The layout of a 32-bit host. Where pointers are wider, the fields after them move up.
#define DWF_OFFSET(Record, field, offset) \
    DWF_ASSERT(sizeof(void*) != 4 || offsetof(Record, field) == (offset), #Record "." #field)
#define DWF_SIZE(Record, size) DWF_ASSERT(sizeof(void*) != 4 || sizeof(Record) == (size), #Record)
