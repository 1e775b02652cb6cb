#pragma once

#include <utility>
#include <vector>

#include "dwfcore/String.h"
#include "dwfcore/VectorIterator.h"

namespace DWFModel {

/// Walks its own list of borrowed objects, each keyed by the text that its `kKey` gives.
template <class T, const DWFCore::DWFString& (T::*kKey)() const>
class DWFKeyedIterator final : public DWFCore::DWFKVIterator<DWFCore::DWFString, T*> {
public:
    /// `collect` returns the objects. It runs in here so that `makeIterator` covers its memory.
    template <class Collect>
    explicit DWFKeyedIterator(const Collect& collect) : objects_(collect()) {}

    void reset() override { objects_.reset(); }
    bool valid() const override { return objects_.valid(); }
    bool next() override { return objects_.next(); }
    const DWFCore::DWFString& key() override { return (value()->*kKey)(); }
    T*& value() override { return objects_.get(); }

private:
    DWFCore::DWFVectorIterator<T*> objects_;
};

}  // namespace DWFModel
