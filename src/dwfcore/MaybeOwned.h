#pragma once

#include <concepts>
#include <cstddef>
#include <memory>
#include <utility>

namespace DWFCore {

/// What a wrapping stream holds: an object that it borrows or owns, or nothing.
///
///     monitored.attach(file.getOutputStream());        // borrowed: it must outlive the wrapper
///     monitored.attach(std::make_unique<Checksum>());  // owned: deleted with the wrapper
template <class T>
class MaybeOwned {
public:
    MaybeOwned() = default;
    MaybeOwned(std::nullptr_t) {}
    MaybeOwned(T& borrowed) : object_(&borrowed, Deleter{false}) {}

    template <std::derived_from<T> Derived>
    MaybeOwned(std::unique_ptr<Derived> owned) : object_(owned.release(), Deleter{true}) {}

    explicit operator bool() const { return object_ != nullptr; }
    T* get() const { return object_.get(); }
    T* operator->() const { return get(); }
    T& operator*() const { return *object_; }

private:
    struct Deleter {
        void operator()(T* object) const {
            if (owns) delete object;
        }
        bool owns;
    };

    std::unique_ptr<T, Deleter> object_{nullptr, Deleter{false}};
};

}  // namespace DWFCore
