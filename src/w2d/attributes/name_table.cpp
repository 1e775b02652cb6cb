/*
 * Translates between words and consecutive numbers: a word's value is its place in the table plus
 * the first value.
 */
#include "w2d/attributes/name_table.h"

#include <algorithm>
#include <string>

#include "w2d/stream/stream_file.h"

std::optional<std::string_view> WT_Name_Table::name_of(std::int32_t value) const {
    // Subtracting in 64 bits avoids overflow, which the lowest 32-bit value would cause with a
    // first value of 309.
    const std::int64_t place = std::int64_t{value} - first_value_;
    if (place < 0 || place >= std::ssize(names_)) return std::nullopt;
    return names_[static_cast<std::size_t>(place)];
}

std::optional<std::int32_t> WT_Name_Table::value_of(std::string_view name) const {
    const auto found = std::ranges::find(names_, name);
    if (found == names_.end()) return std::nullopt;
    return first_value_ + static_cast<std::int32_t>(found - names_.begin());
}

WT_Result WT_Name_Table::read(WT_Stream_File& file, std::optional<std::int32_t>& value,
                              std::size_t max_bytes) const {
    std::string word;
    WT_TRY(file.read_quoted_string(word, max_bytes));
    // An unknown word clears whatever the caller had in `value`, and the read still succeeds.
    value = value_of(word);
    return WT_Result::Ok;
}

WT_Result WT_Name_Table::read_known(WT_Stream_File& file, std::int32_t& value) const {
    std::optional<std::int32_t> found;
    WT_TRY(read(file, found));
    if (!found) return WT_Result::Corrupt_Data;
    // Reached only for a known word, so a failure leaves the caller's number alone.
    value = *found;
    return WT_Result::Ok;
}
