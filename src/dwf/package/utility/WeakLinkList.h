#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "dwf/package/utility/WeakLink.h"

namespace DWFModel {

/// Borrowed objects in the order added, repeats included. One that is destroyed drops out.
///
/// The list holds at most twice as many places as links that were added and not removed, so
/// moving objects in and out does not make it, or a walk of it, grow.
template <class T>
class WeakLinkList {
public:
    /// Returns the key by which `remove` knows the link. A list never gives a key twice.
    std::size_t add(T& target) {
        links_.push_back({nextKey_, &target});
        return nextKey_++;
    }

    /// The other links keep their order and their keys. A key that is no longer held does nothing.
    void remove(std::size_t key) noexcept {
        const auto place = std::ranges::lower_bound(links_, key, {}, &Place::key);
        if (place == links_.end() || place->key != key || !place->link.get()) return;
        place->link = {};
        if (++emptied_ * 2 > links_.size()) {
            std::erase_if(links_, [](const Place& held) { return !held.link.get(); });
            emptied_ = 0;
        }
    }

    template <class Base>
    void appendTo(std::vector<Base*>& out) const {
        for (const Place& place : links_) {
            if (T* const target = place.link.get()) out.push_back(target);
        }
    }

    std::vector<T*> targets() const {
        std::vector<T*> found;
        appendTo(found);
        return found;
    }

    /// The places held, emptied ones included.
    std::size_t places() const { return links_.size(); }

private:
    struct Place {
        std::size_t key;
        WeakLink<T> link;
    };

    std::vector<Place> links_;  ///< In the order of their keys.
    std::size_t nextKey_ = 0;
    std::size_t emptied_ = 0;  ///< Removed since the list last dropped its empty places.
};

}  // namespace DWFModel
