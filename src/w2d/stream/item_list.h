#pragma once

#include <cstddef>
#include <utility>
#include <vector>

/// Items in the order they were added. The list owns them; adding one may move the others.
template <class Item>
class WT_Item_List {
public:
    std::size_t count() const { return items_.size(); }
    bool is_empty() const { return items_.empty(); }

    /// The first and the last item; null in an empty list.
    const Item* head() const { return is_empty() ? nullptr : &items_.front(); }
    const Item* tail() const { return is_empty() ? nullptr : &items_.back(); }

    const Item& operator[](std::size_t position) const { return items_[position]; }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

protected:
    // A list that keeps an index of its items changes it together with them.
    void add_tail(Item item) { items_.push_back(std::move(item)); }
    void remove_all() { items_.clear(); }
    Item& item(std::size_t position) { return items_[position]; }

private:
    std::vector<Item> items_;
};
