#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <vector>

#include "dwf/presentation/utility/IdIndex.h"
#include "dwf/presentation/utility/PresentationContainer.h"

namespace DWFModel {

/// The nodes or the views of a document, in the order read and by the id they were read with. It
/// owns none of them, and never hands out one that has been destroyed.
class DWFReadingLog {
public:
    /// What nodes and views both are.
    using Object = DWFContentPresentationNodeContainer;

    void enter(const DWFCore::DWFString& id, Object& object);

    /// The last that was entered under `id`; null when there is none, or it is gone.
    Object* last(const DWFCore::DWFString& id) const;

    std::vector<Object*> living() const;

private:
    struct Entry {
        DWFCore::DWFString id;
        WeakLink<Object> object;
    };

    std::optional<std::size_t> placeOfLast(const DWFCore::DWFString& id, std::uint64_t hash) const;

    std::deque<Entry> entries_;
    DWFIdIndex<std::size_t> lastPlaces_;
};

}  // namespace DWFModel
