#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "dwfcore/Comparator.h"
#include "dwfcore/VectorIterator.h"
#include "platform/source_location.h"

namespace DWFCore {

/// What the ordered and the sorted vector share: a growable array whose accesses are checked.
///
/// A position that does not exist throws `DWFUnexpectedException` and changes nothing. What a
/// plain pointer element points to is never deleted.
template <class T, class Less = tDWFCompareLess<T>, class Equal = tDWFCompareEqual<T>>
class DWFVector {
public:
    std::size_t size() const { return elements_.size(); }
    bool empty() const { return elements_.empty(); }
    void clear() { std::vector<T>().swap(elements_); }

    T& operator[](std::size_t index) { return elements_[checked(index)]; }
    const T& operator[](std::size_t index) const { return elements_[checked(index)]; }
    T& front() { return elements_[checkedEnds().first]; }
    const T& front() const { return elements_[checkedEnds().first]; }
    T& back() { return elements_[checkedEnds().second]; }
    const T& back() const { return elements_[checkedEnds().second]; }

    /// Removes every element equal to `value`; false when there was none.
    bool erase(T value) { return std::erase(elements_, value) > 0; }

    /// Removes an element and hands it over.
    T eraseAt(std::size_t index) {
        T element = std::move(elements_[checked(index)]);
        elements_.erase(at(index));
        return element;
    }

    bool operator==(const DWFVector& other) const { return elements_ == other.elements_; }

    auto begin() const { return elements_.begin(); }
    auto end() const { return elements_.end(); }

    /// Walks a copy of the elements as they are now.
    std::unique_ptr<DWFConstIterator<T>> constIterator() const {
        return makeIterator<DWFVectorConstIterator<T>>(elements_);
    }

protected:
    DWFVector() = default;

    auto at(std::size_t index) const { return begin() + static_cast<std::ptrdiff_t>(index); }

    std::vector<T> elements_;

private:
    // A failure names the operation that called these.
    std::size_t checked(std::size_t index, platform::SourceLocation place =
                                               platform::SourceLocation::current()) const {
        if (index >= size()) {
            throw DWFUnexpectedException(u"Vector index is past the end of range", place);
        }
        return index;
    }

    std::pair<std::size_t, std::size_t> checkedEnds(
        platform::SourceLocation place = platform::SourceLocation::current()) const {
        if (empty()) throw DWFUnexpectedException(u"The vector has no elements", place);
        return {0, size() - 1};
    }
};

/// Keeps its elements in the order they were put in.
template <class T, class Less = tDWFCompareLess<T>, class Equal = tDWFCompareEqual<T>>
class DWFOrderedVector : public DWFVector<T, Less, Equal> {
    using DWFVector<T, Less, Equal>::elements_;

public:
    using Operand = typename Equal::Operand;

    void push_back(T value) { elements_.push_back(std::move(value)); }

    /// An index equal to the size appends.
    void insertAt(T value, std::size_t index) {
        if (index > this->size()) {
            throw DWFUnexpectedException(u"The insertion index is larger than the vector size");
        }
        elements_.insert(this->at(index), std::move(value));
    }

    std::size_t count(Operand value) const {
        return static_cast<std::size_t>(
            std::ranges::count_if(elements_, [&](const T& each) { return Equal()(each, value); }));
    }

    /// When there is no such element, `index` becomes the size.
    bool findFirst(Operand value, std::size_t& index) const {
        index = 0;
        while (index < this->size() && !Equal()(elements_[index], value)) ++index;
        return index < this->size();
    }

    /// Replaces `indices` by the positions of the elements equal to `value`; returns how many.
    std::size_t findAll(Operand value, DWFOrderedVector<unsigned int>& indices) const {
        DWFOrderedVector<unsigned int> found;
        for (unsigned int index = 0; index < this->size(); ++index) {
            if (Equal()(elements_[index], value)) found.push_back(index);
        }
        indices = std::move(found);
        return indices.size();
    }

    /// Walks a copy of the elements as they are now.
    std::unique_ptr<DWFIterator<T>> iterator() const {
        return makeIterator<DWFVectorIterator<T>>(elements_);
    }
};

/// Keeps its elements in the order of `Less`, and by default each value once.
template <class T, class Less = tDWFCompareLess<T>, class Equal = tDWFCompareEqual<T>>
class DWFSortedVector : public DWFVector<T, Less, Equal> {
    using DWFVector<T, Less, Equal>::elements_;

public:
    using Operand = typename Less::Operand;

    DWFSortedVector() = default;
    explicit DWFSortedVector(bool allowDuplicates) : allowDuplicates_(allowDuplicates) {}

    /// Goes before its equals, or is refused with false when duplicates are not allowed.
    bool insert(T value) {
        const auto place = std::lower_bound(this->begin(), this->end(), value, Less());
        if (!allowDuplicates_ && place != this->end() && !Less()(value, *place)) return false;
        elements_.insert(place, std::move(value));
        return true;
    }

    std::size_t count(Operand value) const {
        const auto [first, last] = std::equal_range(this->begin(), this->end(), value, Less());
        return static_cast<std::size_t>(last - first);
    }

    /// When there is no such element, `index` is left alone.
    bool findFirst(Operand value, std::size_t& index) const {
        const auto place = std::lower_bound(this->begin(), this->end(), value, Less());
        if (place == this->end() || Less()(value, *place)) return false;
        index = static_cast<std::size_t>(place - this->begin());
        return true;
    }

private:
    bool allowDuplicates_ = false;
};

}  // namespace DWFCore
