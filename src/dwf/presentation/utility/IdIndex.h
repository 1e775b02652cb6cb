#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace DWFModel {

/// Never 0. Keyed anew in each process, so that no document can be made whose ids all collide.
std::uint64_t hashOfID(std::u16string_view id);

/// Finds the values filed under a hash, in a time that does not grow with their number.
///
/// One flat array: a tree of ids spends most of its time waiting for memory once it is large. The
/// ids themselves stay with the caller, who tells a true match from a chance one.
template <class Value>
class DWFIdIndex {
public:
    /// After this, the next `insert` cannot fail.
    void makeRoom() {
        if (2 * (count_ + 1) <= slots_.size()) return;
        std::vector<Slot> old(std::max<std::size_t>(2 * slots_.size(), 4));
        old.swap(slots_);
        for (const Slot& slot : old) {
            if (slot.hash != 0) place(slot);
        }
    }

    void insert(std::uint64_t hash, Value value) {
        makeRoom();
        place({hash, value});
        ++count_;
    }

    /// Calls `visit` with each value filed under `hash`, in no set order.
    template <class Visit>
    void forEach(std::uint64_t hash, Visit visit) const {
        if (slots_.empty()) return;
        for (std::size_t at = wrap(hash); slots_[at].hash != 0; at = wrap(at + 1)) {
            if (slots_[at].hash == hash) visit(slots_[at].value);
        }
    }

    /// The pair must have been inserted.
    void erase(std::uint64_t hash, Value value) noexcept {
        std::size_t at = wrap(hash);
        while (slots_[at].hash != hash || slots_[at].value != value) at = wrap(at + 1);
        slots_[at] = {};
        --count_;
        // A search stops at the first gap, so whatever stood behind this one is filed again.
        for (at = wrap(at + 1); slots_[at].hash != 0; at = wrap(at + 1)) {
            place(std::exchange(slots_[at], {}));
        }
    }

private:
    struct Slot {
        std::uint64_t hash = 0;  ///< 0 in a free slot.
        Value value{};
    };

    std::size_t wrap(std::uint64_t position) const { return position & (slots_.size() - 1); }

    void place(Slot slot) noexcept {
        std::size_t at = wrap(slot.hash);
        while (slots_[at].hash != 0) at = wrap(at + 1);
        slots_[at] = slot;
    }

    std::vector<Slot> slots_;  ///< A power of two of them, at most half in use.
    std::size_t count_ = 0;
};

}  // namespace DWFModel
