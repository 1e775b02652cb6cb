/*
 * Drives a W3DAccumulator from both ends: bytes are put into room that the caller supplies, or got
 * from input that the caller supplies, plain or through zlib. After Pending, the caller hands over
 * fresh room or input and repeats the call. Bytes that cannot be passed on yet are kept as spill
 * and come first in order, so the tests look at spilled() between calls.
 */
#include "dwf/presentation/w3d/Accumulator.h"

#include <array>
#include <random>
#include <string>

#include <gtest/gtest.h>
#include <zlib.h>

#include "support/bytes.h"

namespace {

using enum W3DStatus;
using support::asText;
using support::Bytes;
using support::bytes;

Bytes deflated(const Bytes& plain) {
    // compressBound() gives the largest size the result can have, so compress() cannot run out of
    // room; the real size is known only afterwards.
    Bytes packed(compressBound(plain.size()));
    uLongf size = packed.size();
    EXPECT_EQ(compress(packed.data(), &size, plain.data(), plain.size()), Z_OK);
    packed.resize(size);
    return packed;
}

Bytes noise(std::size_t size) {
    Bytes result(size);
    // The fixed seed gives the same bytes on each run, and random bytes hardly compress, so the
    // packed data stays about as long as the plain data.
    std::mt19937 generator(1);
    for (std::uint8_t& byte : result) byte = static_cast<std::uint8_t>(generator());
    return result;
}

TEST(W3DAccumulator, SpillsWhatHasNoRoomAndSendsItFirst) {
    W3DAccumulator accumulator;
    Bytes room(4);
    EXPECT_EQ(accumulator.provideRoom(room), Done);
    EXPECT_EQ(accumulator.put("0123456789", 10), Done);
    EXPECT_EQ(asText(room), "0123");
    EXPECT_EQ(accumulator.spilled(), 6U);
    // While bytes are spilled, a put is refused whole: the "x" is missing from the final total, 10
    // + 2 = 12.
    EXPECT_EQ(accumulator.put("x", 1), Pending);
    EXPECT_EQ(accumulator.put("", 0), Done);
    EXPECT_EQ(accumulator.startCompression(), Pending);

    // Six bytes wait: "4567" fills this room and leaves "89", hence Pending. The next room takes
    // "89" and has two places left for "ab".
    EXPECT_EQ(accumulator.provideRoom(room), Pending);
    EXPECT_EQ(asText(room), "4567");
    EXPECT_EQ(accumulator.provideRoom(room), Done);
    EXPECT_EQ(accumulator.put("ab", 2), Done);
    EXPECT_EQ(asText(room), "89ab");
    EXPECT_EQ(accumulator.total(), 12U);
}

TEST(W3DAccumulator, DeliversARequestWholeOrNotAtAll) {
    W3DAccumulator accumulator;
    const Bytes first = bytes({"01234"});
    const Bytes second = bytes({"56789"});
    std::string got(8, '-');

    accumulator.provideInput(first);
    // Five bytes cannot serve a request for eight, so the target stays untouched and the five are
    // kept. The request for two then leaves three, "234", which precede "56789" below.
    EXPECT_EQ(accumulator.get(got.data(), 8), Pending);
    EXPECT_EQ(accumulator.needed(), 8U);
    EXPECT_EQ(accumulator.get(got.data(), 2), Done);
    EXPECT_EQ(got, "01------");
    EXPECT_EQ(accumulator.spilled(), 3U);

    accumulator.provideInput(second);
    EXPECT_EQ(accumulator.get(got.data(), 8), Done);
    EXPECT_EQ(got, "23456789");
}

TEST(W3DAccumulator, CompressesMoreThanZlibHoldsThroughLittleRoom) {
    const Bytes plain = noise(300'000);
    W3DAccumulator accumulator;
    Bytes packed;
    std::array<std::uint8_t, 7> room{};
    const auto collect = [&] {
        // room() counts the bytes still free at the end, so this copies just the filled front.
        packed.insert(packed.end(), room.begin(), room.end() - accumulator.room());
    };

    ASSERT_EQ(accumulator.startCompression(), Done);
    ASSERT_EQ(accumulator.provideRoom(room), Done);
    ASSERT_EQ(accumulator.put(plain.data(), plain.size()), Done);
    EXPECT_GT(accumulator.spilled(), 0U);
    while (accumulator.endCompression() == Pending) {
        collect();
        ASSERT_NE(accumulator.provideRoom(room), Error);
    }
    collect();
    EXPECT_FALSE(accumulator.compressing());
    EXPECT_EQ(accumulator.total(), packed.size());

    Bytes unpacked(plain.size());
    uLongf size = unpacked.size();
    ASSERT_EQ(uncompress(unpacked.data(), &size, packed.data(), packed.size()), Z_OK);
    EXPECT_EQ(unpacked, plain);
}

TEST(W3DAccumulator, GrowsItsSpillForALongRequestThatOutlastsTheCompressedData) {
    const Bytes plain = noise(5'000);
    // The request for 5,002 bytes crosses the end of the compressed data: 5,000 are inflated, "ta"
    // is taken as it stands, and "il" remains unread.
    const Bytes stream = bytes({deflated(plain), "tail"});
    const std::span<const std::uint8_t> input = stream;
    W3DAccumulator accumulator;
    Bytes got(plain.size() + 2);

    ASSERT_EQ(accumulator.startDecompression(), Done);
    accumulator.provideInput(input.first(20));
    EXPECT_EQ(accumulator.get(got.data(), 100), Pending);
    accumulator.provideInput(input.subspan(20));
    EXPECT_EQ(accumulator.get(got.data(), got.size()), Done);
    EXPECT_EQ(got, bytes({plain, "ta"}));
    EXPECT_FALSE(accumulator.compressing());
    EXPECT_EQ(accumulator.unread(), 2U);
}

TEST(W3DAccumulator, RefusesWhatZlibCannotInflate) {
    // The second input passes zlib's header check, as 0x7820 is 992 * 31, so it fails later and
    // with another message than the first.
    const struct {
        Bytes input;
        const char* message;
    } cases[] = {
        {bytes({"not compressed"}), "decompression failed"},
        {{0x78, 0x20, 0, 0, 0, 2}, "decompression in unknown state"},  // Asks for a dictionary.
    };
    for (const auto& [input, message] : cases) {
        W3DAccumulator accumulator;
        char byte = 0;
        ASSERT_EQ(accumulator.startDecompression(), Done);
        accumulator.provideInput(input);
        EXPECT_EQ(accumulator.get(&byte, 1), Error);
        EXPECT_STREQ(accumulator.lastError(), message);
    }
}

}  // namespace
