#pragma once

#include <memory>

namespace platform {

template <auto Release>
struct Releaser {
    void operator()(auto* object) const { Release(object); }
};

/// Owns an object of a C library, which `Release` gives back.
template <class Object, auto Release>
using CHandle = std::unique_ptr<Object, Releaser<Release>>;

}  // namespace platform
