#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "w2d/stream/result.h"

class WT_Opcode;
class WT_Stream_File;

/// The values of a text attribute, which a stream gives as a name or as a byte.
struct WT_Text_Choice {
    /// By value.
    std::span<const std::string_view> names;

    /// Stands for any name or value that is not among them.
    std::uint8_t fallback;

    template <class Enum>
    std::string_view name_of(Enum value) const {
        return names[known(static_cast<std::uint8_t>(value))];
    }

    /// Reads the form that goes with `opcode`. A word need only begin with a name.
    template <class Enum>
    WT_Result read(const WT_Opcode& opcode, WT_Stream_File& file, Enum& value) const {
        std::uint8_t number = 0;
        WT_TRY(read_number(opcode, file, number));
        value = Enum{known(number)};
        return WT_Result::Ok;
    }

private:
    std::uint8_t known(std::uint8_t number) const {
        return number < names.size() ? number : fallback;
    }
    WT_Result read_number(const WT_Opcode& opcode, WT_Stream_File& file,
                          std::uint8_t& number) const;
};
