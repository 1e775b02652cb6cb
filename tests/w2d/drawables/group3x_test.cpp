/*
 * Checks the Group 3X encoder bit by bit, building bitmap rows from run lengths and expected bytes
 * from written-out bit strings.
 */
#include "w2d/drawables/group3x.h"

#include <string>

#include <gtest/gtest.h>

#include "support/bytes.h"

namespace {

using support::Bytes;

/// A row of runs of these lengths, white first.
Bytes rowOf(const std::vector<std::size_t>& runs, std::size_t& columns) {
    Bytes row;
    columns = 0;
    for (std::size_t run = 0; run < runs.size(); ++run) {
        for (std::size_t pixel = 0; pixel < runs[run]; ++pixel, ++columns) {
            if (columns % 8 == 0) row.push_back(0);
            // The leftmost pixel is the highest bit, so column 10 sets 0x20 in the second byte.
            if (run % 2 == 1) row.back() |= static_cast<std::uint8_t>(0x80 >> columns % 8);
        }
    }
    return row;
}

/// Bits in the order they are sent; blanks are for the reader.
Bytes packed(std::string bits) {
    std::erase(bits, ' ');
    Bytes run((bits.size() + 7) / 8);
    for (std::size_t at = 0; at < bits.size(); ++at) {
        // Sent bits fill a byte from its lowest bit, the reverse of pixels: "00 11011" becomes
        // 0x6C.
        run[at / 8] |= static_cast<std::uint8_t>((bits[at] - '0') << at % 8);
    }
    return run;
}

// A multiple of 64 needs the zero-length code 00110101 after it unless it ends the row: {64} stops
// at 11011. The last case is 2560 + 2560 + 64 + 3 = 5187.
TEST(Group3X, CodesEachRunOfARow) {
    const struct {
        std::vector<std::size_t> runs;
        const char* bits;
    } cases[] = {
        {{64}, "00 11011"},
        {{65}, "00 11011 000111"},
        {{0, 1}, "00 00110101 010"},
        {{64, 63, 2}, "00 11011 00110101 000001100111 0111"},
        {{1'728, 1'791}, "00 010011011 00110101 0000001100101 000001100111"},
        {{1, 1'792}, "00 000111 00000001000"},
        {{5'187}, "00 000000011111 000000011111 11011 1000"},
    };
    for (const auto& [runs, bits] : cases) {
        std::size_t columns = 0;
        const Bytes row = rowOf(runs, columns);
        EXPECT_EQ(encode_group3x(row, 1, columns), packed(bits)) << bits;
    }
}

TEST(Group3X, IgnoresThePaddingOfRowsAndAddsNone) {
    // The five low bits of 0x1F are black but lie past column 3. The second row's code starts at
    // bit 6, straight after the first row's.
    EXPECT_EQ(encode_group3x(Bytes{0x1F, 0x7F}, 2, 3), packed("00 1000  00 000111 11"));
}

}  // namespace
