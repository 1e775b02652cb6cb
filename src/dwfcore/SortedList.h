#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "dwfcore/SkipList.h"

namespace DWFCore {

/// An ordered set, with the costs and guarantees of `DWFSkipList`.
template <class T, class Equal = tDWFCompareEqual<T>, class Less = tDWFCompareLess<T>>
class DWFSortedList {
    struct Present {};
    using List = DWFSkipList<T, Present, Equal, Less>;

    template <class Element>
    class BasicIterator final : public DWFIterator<Element> {
    public:
        explicit BasicIterator(typename List::ConstPosition first) : entries_(first) {}

        void reset() override { entries_.reset(); }
        bool valid() const override { return entries_.valid(); }
        bool next() override { return entries_.next(); }

        /// A write must not upset the order, so what can be written to is a copy.
        Element& get() override {
            if constexpr (std::is_const_v<Element>) {
                return entries_.key();
            } else {
                return copy_.emplace(entries_.key());
            }
        }

    private:
        typename List::ConstIterator entries_;
        std::optional<T> copy_;
    };

public:
    using Operand = typename List::Operand;
    using Iterator = BasicIterator<T>;
    using ConstIterator = BasicIterator<const T>;

    /// As much of an iterator as a range-`for` needs.
    struct Position {
        const T& operator*() const { return entry->key; }
        void operator++() { ++entry; }
        bool operator==(const Position&) const = default;

        typename List::ConstPosition entry;
    };

    std::size_t size() const { return list_.size(); }
    bool empty() const { return list_.empty(); }
    void clear() noexcept { list_.clear(); }
    bool contains(Operand element) const { return list_.find(element) != nullptr; }
    bool erase(Operand element) { return list_.erase(element); }

    /// True when the element was added; an equal one is overwritten if `replace`.
    bool insert(T element, bool replace = true) {
        return list_.insert(std::move(element), Present(), replace);
    }

    Position begin() const { return {list_.begin()}; }
    Position end() const { return {list_.end()}; }

    std::unique_ptr<DWFIterator<T>> iterator() const {
        return makeIterator<Iterator>(list_.begin());
    }
    std::unique_ptr<DWFConstIterator<T>> constIterator() const {
        return makeIterator<ConstIterator>(list_.begin());
    }

    /// From `element` through all greater ones; empty when it is not in the set.
    std::unique_ptr<DWFIterator<T>> iterator(Operand element) const {
        return makeIterator<Iterator>(list_.position(element));
    }
    std::unique_ptr<DWFConstIterator<T>> constIterator(Operand element) const {
        return makeIterator<ConstIterator>(list_.position(element));
    }

private:
    List list_;
};

}  // namespace DWFCore
