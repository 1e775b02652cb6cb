#pragma once

#include <cstdint>
#include <map>
#include <optional>

/// Values by the numbers that a stream gives them.
///
/// Streams mostly count upwards, and a number above all others takes constant time. The rest is
/// found in a tree, since a stream could choose numbers that collide in a hash table.
template <class Value>
class WT_Number_Index {
public:
    /// The value under that number, which is `initial` if there was none.
    Value& enter(std::int32_t number, Value initial = {}) {
        return values_.try_emplace(values_.end(), number, initial)->second;
    }

    /// Null for a number that has not been entered.
    const Value* find(std::int32_t number) const {
        if (values_.empty()) return nullptr;

        const auto& [largest, its_value] = *values_.rbegin();
        if (number >= largest) return number == largest ? &its_value : nullptr;
        const auto found = values_.find(number);
        return found == values_.end() ? nullptr : &found->second;
    }

    std::optional<std::int32_t> largest_number() const {
        if (values_.empty()) return std::nullopt;
        return values_.rbegin()->first;
    }

    void clear() { values_.clear(); }

private:
    std::map<std::int32_t, Value> values_;
};
