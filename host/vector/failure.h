#pragma once

#include <exception>
#include <type_traits>

#include "dwffilter/result.h"

namespace host {

/// Ends an operation of the vector kernel with a result.
struct Failure {
    HostResult result;
};

inline void require(bool condition, HostResult otherwise = HostResult::BadArgument) {
    if (!condition) throw Failure{otherwise};
}

/// What an argument points to, which must be there.
template <class T>
T& given(T* argument) {
    require(argument != nullptr);
    return *argument;
}

/// Runs the body of an operation, and turns what it throws into a result.
template <class Body>
HostResult operation(Body&& body) noexcept {
    try {
        if constexpr (std::is_void_v<decltype(body())>) {
            body();
            return HostResult::Success;
        } else {
            return body();
        }
    } catch (const Failure& failure) {
        return failure.result;
    } catch (const std::exception&) {
        // Our containers throw only for want of memory.
        return HostResult::OutOfMemory;
    }
}

}  // namespace host
