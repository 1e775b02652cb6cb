#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "dwfcore/String.h"

namespace DWFCore {

/// Any wide text, borrowed: what a lookup takes so that no key has to be built. Null is empty.
struct DWFTextView : std::u16string_view {
    DWFTextView(std::u16string_view text) : std::u16string_view(text) {}
    DWFTextView(const std::u16string& text) : std::u16string_view(text) {}
    DWFTextView(const DWFString& text) : std::u16string_view(text.view()) {}
    DWFTextView(const char16_t* text) : std::u16string_view(text ? text : u"") {}
};

/// How a `T` is handed to a comparison, and so to a container's lookups.
template <class T>
struct tDWFOperand {
    using Operand = const T&;
};
template <class T>
struct tDWFOperand<T*> {
    using Operand = const T*;
};
template <>
struct tDWFOperand<DWFString> {
    using Operand = DWFTextView;
};

/// `T`'s own equality: for pointers, that of the addresses.
template <class T>
struct tDWFCompareEqual : tDWFOperand<T> {
    using typename tDWFOperand<T>::Operand;
    bool operator()(Operand lhs, Operand rhs) const { return lhs == rhs; }
};

/// `T`'s own order: for pointers, that of the addresses.
template <class T>
struct tDWFCompareLess : tDWFOperand<T> {
    using typename tDWFOperand<T>::Operand;
    bool operator()(Operand lhs, Operand rhs) const {
        if constexpr (std::is_pointer_v<T>) {
            return reinterpret_cast<std::uintptr_t>(lhs) < reinterpret_cast<std::uintptr_t>(rhs);
        } else {
            return lhs < rhs;
        }
    }
};

/// Compares terminated wide texts by their contents.
struct tDWFWCharCompareEqual {
    using Operand = DWFTextView;
    bool operator()(DWFTextView lhs, DWFTextView rhs) const { return lhs == rhs; }
};

/// Orders terminated wide texts by unsigned code units, without regard to case or locale.
struct tDWFWCharCompareLess {
    using Operand = DWFTextView;

    /// A search meets many stored keys, so these are not measured first.
    bool operator()(const char16_t* lhs, DWFTextView rhs) const {
        if (!lhs) return !rhs.empty();
        for (const char16_t unit : rhs) {
            if (*lhs == u'\0' || *lhs != unit) return *lhs <= unit;
            ++lhs;
        }
        return false;
    }
};

/// The key that stands for none: zero, null or the empty string.
template <class T>
struct tDWFDefinedEmpty {
    T operator()() const { return T(); }
};
using tDWFStringDefinedEmpty = tDWFDefinedEmpty<DWFString>;

}  // namespace DWFCore
