#pragma once

#include <memory>
#include <new>
#include <utility>

#include "dwfcore/Exception.h"

namespace DWFCore {

/// What to say when an allocation fails, and the place that asked for it.
struct AllocationFailure {
    AllocationFailure(const char16_t* text,
                      platform::SourceLocation at = platform::SourceLocation::current())
        : message(text), place(at) {}

    const char16_t* message;
    platform::SourceLocation place;
};

/// Returns what `work` returns; when memory runs out in it, throws `DWFMemoryException`.
template <class Work>
decltype(auto) allocating(AllocationFailure failure, Work&& work) {
    try {
        return std::forward<Work>(work)();
    } catch (const std::bad_alloc&) {
        throw DWFMemoryException(failure.message, failure.place);
    }
}

/// `std::make_unique` with the engine's failure:
///
///     auto property = allocate<DWFProperty>(u"Failed to allocate property", name, value);
template <class T, class... Arguments>
std::unique_ptr<T> allocate(AllocationFailure failure, Arguments&&... arguments) {
    return allocating(failure,
                      [&] { return std::make_unique<T>(std::forward<Arguments>(arguments)...); });
}

}  // namespace DWFCore
