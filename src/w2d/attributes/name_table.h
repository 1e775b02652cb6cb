#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "w2d/stream/result.h"
#include "w2d/text/text_string.h"

/// The words that stand in a stream for a run of consecutive values.
class WT_Name_Table {
public:
    /// Borrows the names.
    constexpr explicit WT_Name_Table(std::span<const std::string_view> names,
                                     std::int32_t first_value = 0)
        : names_(names), first_value_(first_value) {}

    std::optional<std::string_view> name_of(std::int32_t value) const;

    /// The first value with exactly that name.
    std::optional<std::int32_t> value_of(std::string_view name) const;

    /// Reads a bare or quoted word, resumably. One that is not in the table gives no value.
    WT_Result read(WT_Stream_File& file, std::optional<std::int32_t>& value,
                   std::size_t max_bytes = WT_Text_String::kMaxOperandBytes) const;

    /// The same, but a word that is not in the table is `Corrupt_Data`.
    WT_Result read_known(WT_Stream_File& file, std::int32_t& value) const;

private:
    std::span<const std::string_view> names_;
    std::int32_t first_value_;
};
