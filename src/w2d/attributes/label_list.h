#pragma once

#include <cstdint>
#include <forward_list>
#include <optional>

#include "w2d/attributes/list_object.h"
#include "w2d/attributes/number_index.h"

/// Copies of the layers or nodes that a stream has used, the latest first, repeats included.
/// What a search finds stays valid as long as the list.
template <class Label>
class WT_Label_List : public WT_List_Object {
public:
    WT_Label_List() = default;
    WT_Label_List(const WT_Label_List&) = delete;
    WT_Label_List& operator=(const WT_Label_List&) = delete;

    /// Gives the list's own copy.
    const Label& add(const Label& label) {
        const Label& added = labels_.emplace_front(label);
        ++count_;
        by_number_.enter(added.number()) = &added;
        return added;
    }

    /// The latest label with that number, or null.
    const Label* find(std::int32_t number) const {
        const Label* const* found = by_number_.find(number);
        return found ? *found : nullptr;
    }

    /// Nothing in an empty list.
    std::optional<std::int32_t> largest_number() const { return by_number_.largest_number(); }

    std::size_t count() const { return count_; }
    bool is_empty() const { return labels_.empty(); }
    auto begin() const { return labels_.begin(); }
    auto end() const { return labels_.end(); }

private:
    std::forward_list<Label> labels_;
    std::size_t count_ = 0;
    WT_Number_Index<const Label*> by_number_;
};
