#include "w2d/drawables/group3x.h"

#include <algorithm>
#include <array>
#include <bit>
#include <string_view>
#include <utility>

namespace {

constexpr std::size_t kBitsPerByte = 8;
constexpr std::size_t kMakeupStep = 64;
constexpr std::size_t kLongestMakeup = 2560;

/// A code word, given by its bits in the order they are sent. The first is the lowest of `bits`.
struct Code {
    consteval Code(const char* digits) {
        for (const char digit : std::string_view(digits)) {
            bits |= static_cast<std::uint32_t>(digit - '0') << length++;
        }
    }

    std::uint32_t bits = 0;
    std::uint32_t length = 0;
};

struct Color_Codes {
    std::array<Code, kMakeupStep> terminating;  ///< For runs of 0 to 63.
    std::array<Code, 27> makeup;                ///< For 64 to 1728.
};

constexpr Code kRowPrefix = "00";

constexpr Color_Codes kWhite{
    {"00110101", "000111",   "0111",     "1000",     "1011",     "1100",     "1110",
     "1111",     "10011",    "10100",    "00111",    "01000",    "001000",   "000011",
     "110100",   "110101",   "101010",   "101011",   "0100111",  "0001100",  "0001000",
     "0010111",  "0000011",  "0000100",  "0101000",  "0101011",  "0010011",  "0100100",
     "0011000",  "00000010", "00000011", "00011010", "00011011", "00010010", "00010011",
     "00010100", "00010101", "00010110", "00010111", "00101000", "00101001", "00101010",
     "00101011", "00101100", "00101101", "00000100", "00000101", "00001010", "00001011",
     "01010010", "01010011", "01010100", "01010101", "00100100", "00100101", "01011000",
     "01011001", "01011010", "01011011", "01001010", "01001011", "00110010", "00110011",
     "00110100"},
    {"11011",     "10010",     "010111",    "0110111",   "00110110",  "00110111",  "01100100",
     "01100101",  "01101000",  "01100111",  "011001100", "011001101", "011010010", "011010011",
     "011010100", "011010101", "011010110", "011010111", "011011000", "011011001", "011011010",
     "011011011", "010011000", "010011001", "010011010", "011000",    "010011011"}};

constexpr Color_Codes kBlack{
    {"0000110111",   "010",          "11",           "10",           "011",          "0011",
     "0010",         "00011",        "000101",       "000100",       "0000100",      "0000101",
     "0000111",      "00000100",     "00000111",     "000011000",    "0000010111",   "0000011000",
     "0000001000",   "00001100111",  "00001101000",  "00001101100",  "00000110111",  "00000101000",
     "00000010111",  "00000011000",  "000011001010", "000011001011", "000011001100", "000011001101",
     "000001101000", "000001101001", "000001101010", "000001101011", "000011010010", "000011010011",
     "000011010100", "000011010101", "000011010110", "000011010111", "000001101100", "000001101101",
     "000011011010", "000011011011", "000001010100", "000001010101", "000001010110", "000001010111",
     "000001100100", "000001100101", "000001010010", "000001010011", "000000100100", "000000110111",
     "000000111000", "000000100111", "000000101000", "000001011000", "000001011001", "000000101011",
     "000000101100", "000001011010", "000001100110", "000001100111"},
    {"0000001111",    "000011001000",  "000011001001",  "000001011011",  "000000110011",
     "000000110100",  "000000110101",  "0000001101100", "0000001101101", "0000001001010",
     "0000001001011", "0000001001100", "0000001001101", "0000001110010", "0000001110011",
     "0000001110100", "0000001110101", "0000001110110", "0000001110111", "0000001010010",
     "0000001010011", "0000001010100", "0000001010101", "0000001011010", "0000001011011",
     "0000001100100", "0000001100101"}};

/// For 1792 to 2560, of either colour.
constexpr std::array<Code, 13> kLongMakeup{
    "00000001000",  "00000001100",  "00000001101",  "000000010010", "000000010011",
    "000000010100", "000000010101", "000000010110", "000000010111", "000000011100",
    "000000011101", "000000011110", "000000011111"};

class Code_Writer {
public:
    void add(Code code) {
        pending_ |= code.bits << pending_count_;
        for (pending_count_ += code.length; pending_count_ >= kBitsPerByte;
             pending_count_ -= kBitsPerByte) {
            bytes_.push_back(static_cast<std::uint8_t>(pending_));
            pending_ >>= kBitsPerByte;
        }
    }

    void add_run(const Color_Codes& codes, std::size_t length, bool ends_row) {
        while (length >= kMakeupStep) {
            const std::size_t steps = std::min(length, kLongestMakeup) / kMakeupStep;
            add(steps <= codes.makeup.size() ? codes.makeup[steps - 1]
                                             : kLongMakeup[steps - 1 - codes.makeup.size()]);
            length -= steps * kMakeupStep;
        }
        if (length > 0 || !ends_row) add(codes.terminating[length]);
    }

    std::vector<std::uint8_t> finish() {
        if (pending_count_ > 0) bytes_.push_back(static_cast<std::uint8_t>(pending_));
        return std::move(bytes_);
    }

private:
    std::vector<std::uint8_t> bytes_;
    std::uint32_t pending_ = 0;
    std::size_t pending_count_ = 0;
};

/// The first column from `column` on that has the other colour, or `columns`.
std::size_t end_of_run(WT_Bytes row, std::size_t column, std::size_t columns, bool black) {
    while (column < columns) {
        const std::size_t passed = column % kBitsPerByte;
        const int byte = row[column / kBitsPerByte];
        const auto others = static_cast<std::uint8_t>((black ? ~byte : byte) << passed);
        if (others != 0) {
            return std::min(column + static_cast<std::size_t>(std::countl_zero(others)), columns);
        }
        column += kBitsPerByte - passed;
    }
    return columns;
}

}  // namespace

std::vector<std::uint8_t> encode_group3x(WT_Bytes pixels, std::size_t rows, std::size_t columns) {
    const std::size_t row_size = bitonal_row_size(columns);
    Code_Writer writer;
    for (std::size_t index = 0; index < rows; ++index) {
        const WT_Bytes row = pixels.subspan(index * row_size, row_size);
        writer.add(kRowPrefix);
        bool black = false;
        for (std::size_t column = 0; column < columns; black = !black) {
            const std::size_t end = end_of_run(row, column, columns, black);
            writer.add_run(black ? kBlack : kWhite, end - column, end == columns);
            column = end;
        }
    }
    return writer.finish();
}
