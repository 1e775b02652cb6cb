#pragma once

#include <algorithm>
#include <cstddef>
#include <type_traits>
#include <utility>
#include <vector>

#include "dwfcore/Iterator.h"
#include "dwfcore/Memory.h"

namespace DWFCore {

/// Walks its own copy of a vector, so the original may change or go meanwhile.
template <class T>
class DWFVectorIterator : public DWFIterator<T> {
public:
    using Elements = std::vector<std::remove_const_t<T>>;

    explicit DWFVectorIterator(Elements elements) : elements_(std::move(elements)) {}

    void reset() override { index_ = 0; }
    bool valid() const override { return index_ < elements_.size(); }
    bool next() override { return valid() && ++index_ < elements_.size(); }

    T& get() override {
        if (!valid()) throw DWFDoesNotExistException(u"No more elements");
        return elements_[index_];
    }

protected:
    Elements& elements() { return elements_; }

private:
    Elements elements_;
    std::size_t index_ = 0;
};

template <class T>
using DWFVectorConstIterator = DWFVectorIterator<const T>;

/// An iterator that its producer fills before handing it out.
template <class T>
class DWFCachingIterator final : public DWFVectorIterator<T> {
public:
    DWFCachingIterator() : DWFVectorIterator<T>({}) {}

    T& get() override {
        if (!this->valid()) throw DWFDoesNotExistException(u"No element");
        return DWFVectorIterator<T>::get();
    }

    /// Appends; an iterator that had run to its end stands on its first element again.
    void add(T element) {
        auto& items = this->elements();
        if (items.size() == items.capacity()) {
            allocating(u"Failed to allocate buffer",
                       [&] { items.reserve(items.size() + std::max(items.size(), kGrowth)); });
        }
        if (!this->valid()) this->reset();
        items.push_back(std::move(element));
    }

private:
    static constexpr std::size_t kGrowth = 16;
};

}  // namespace DWFCore
