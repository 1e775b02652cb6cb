#pragma once

#include <type_traits>

namespace DWFCore {

/// Owns one object or one array until its scope ends.
///
/// For a block whose form is known only at run time; otherwise `std::unique_ptr` says more.
template <class T>
class DWFPointer {
public:
    /// `array` tells whether `pointer`, which may be null, came from `new[]`.
    DWFPointer(T* pointer, bool array) noexcept : pointer_(pointer), array_(array) {}
    DWFPointer(const DWFPointer&) = delete;
    DWFPointer& operator=(const DWFPointer&) = delete;

    ~DWFPointer() {
        if constexpr (!std::is_abstract_v<T>) {
            if (array_) {
                delete[] pointer_;
                return;
            }
        }
        delete pointer_;
    }

    T* get() const { return pointer_; }
    T* operator->() const { return pointer_; }

private:
    T* pointer_;
    bool array_;
};

}  // namespace DWFCore
