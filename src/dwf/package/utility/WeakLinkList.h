#pragma once

#include <cstddef>
#include <vector>

#include "dwf/package/utility/WeakLink.h"

namespace DWFModel {

/// Borrowed objects in the order added, repeats included. One that is destroyed drops out.
template <class T>
class WeakLinkList {
public:
    /// Returns the place by which `remove` knows the link.
    std::size_t add(T& target) {
        links_.emplace_back(&target);
        return links_.size() - 1;
    }

    /// The other links keep their places.
    void remove(std::size_t place) noexcept { links_[place] = {}; }

    template <class Base>
    void appendTo(std::vector<Base*>& out) const {
        for (const WeakLink<T>& link : links_) {
            if (T* const target = link.get()) out.push_back(target);
        }
    }

    std::vector<T*> targets() const {
        std::vector<T*> found;
        appendTo(found);
        return found;
    }

private:
    std::vector<WeakLink<T>> links_;
};

}  // namespace DWFModel
