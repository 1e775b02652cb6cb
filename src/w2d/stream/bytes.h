/*
 * Views text as bytes and bytes as text without copying, and moves binary values to and from their
 * little-endian form by plain memory copies.
 */
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>
#include <type_traits>

#include "w2d/stream/geometry.h"

/// A borrowed run of bytes.
using WT_Bytes = std::span<const std::uint8_t>;

// The view borrows the characters, so it is good only as long as they are.
inline WT_Bytes as_bytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

inline std::string_view as_text(WT_Bytes bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// A zero byte counts as white space too.
constexpr bool is_white_space(std::uint8_t byte) {
    return byte == ' ' || byte == '\n' || byte == '\r' || byte == '\t' || byte == '\0';
}

/// A value that a binary operand holds just as memory does.
template <class Value>
concept WT_Binary_Value =
    (std::is_arithmetic_v<Value> && !std::is_same_v<Value, bool>) || std::is_enum_v<Value> ||
    std::is_same_v<Value, WT_Point32> || std::is_same_v<Value, WT_Point16>;

static_assert(std::endian::native == std::endian::little, "binary operands are copied as they are");

template <WT_Binary_Value Value>
Value from_little_endian(const std::uint8_t* bytes) {
    // Copied rather than read through a cast pointer, because an operand may start at any address.
    // `bytes` must hold at least `sizeof(Value)` bytes.
    Value value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

template <WT_Binary_Value Value>
void to_little_endian(Value value, std::uint8_t* bytes) {
    std::memcpy(bytes, &value, sizeof value);
}
