#pragma once

#include <concepts>
#include <memory>
#include <new>
#include <utility>

#include "dwfcore/Exception.h"

namespace DWFCore {

/// What all iterators share. A new one stands on its first element, if it has any.
///
/// Iterators are handed out as `std::unique_ptr`; a null one means that there is nothing to walk or
/// that memory ran out. A range-`for` takes that pointer as it is, null or not, and walks on from
/// where the iterator stands:
///
///     for (DWFProperty* property : container.getPropertiesInOrder(category)) …
///     for (const auto& [name, property] : container.getProperties(category)) …
class DWFIteratorBase {
public:
    virtual ~DWFIteratorBase() = default;

    /// Goes back to the first element.
    virtual void reset() = 0;

    /// Whether the iterator stands on an element.
    virtual bool valid() const = 0;

    /// Advances, unless already past the end; returns `valid()`.
    virtual bool next() = 0;
};

template <class T>
class DWFIterator : public DWFIteratorBase {
public:
    /// The current element; throws when there is none.
    virtual T& get() = 0;
};

template <class T>
using DWFConstIterator = DWFIterator<const T>;

/// Walks the entries of a map. `key` and `value` throw when there is no current entry.
template <class K, class V>
class DWFKVIterator : public DWFIteratorBase {
public:
    struct Entry {
        const K& key;
        V& value;
    };

    virtual const K& key() = 0;
    virtual V& value() = 0;
    Entry get() { return {key(), value()}; }
};

template <class K, class V>
using DWFKVConstIterator = DWFKVIterator<K, const V>;

/// A new iterator, or null when memory runs out.
template <class Iterator, class... Arguments>
std::unique_ptr<Iterator> makeIterator(Arguments&&... arguments) {
    try {
        return std::make_unique<Iterator>(std::forward<Arguments>(arguments)...);
    } catch (const std::bad_alloc&) {
        return nullptr;
    } catch (const DWFMemoryException&) {
        return nullptr;
    }
}

/// Lets a range-`for` drive an iterator.
template <class Iterator>
struct DWFIteratorLoop {
    struct End {};

    decltype(auto) operator*() const { return iterator->get(); }
    void operator++() const { iterator->next(); }
    bool operator!=(End) const { return iterator && iterator->valid(); }

    Iterator* iterator;
};

template <std::derived_from<DWFIteratorBase> Iterator>
DWFIteratorLoop<Iterator> begin(const std::unique_ptr<Iterator>& iterator) {
    return {iterator.get()};
}

template <std::derived_from<DWFIteratorBase> Iterator>
typename DWFIteratorLoop<Iterator>::End end(const std::unique_ptr<Iterator>&) {
    return {};
}

}  // namespace DWFCore
