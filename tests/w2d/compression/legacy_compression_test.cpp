/*
 * Tests the older compression scheme by comparing exact tokens, and by decoding them at different
 * paces. A token byte holds the number of literals in its low four bits and the match length in
 * its high four; the literals follow, then the offset of the match. compressed() and block() give
 * the real and the expected encoding, and expectDecodes() reads an encoding back. Much rests on
 * noise() repeating itself for the same seed.
 */
#include <random>

#include "support/w2d_streams.h"
#include "w2d/compression/compression_marker.h"
#include "w2d/compression/preset_dictionary.h"

namespace {

using namespace support;

constexpr int kVersion = 38;

// The length field stays zero, so the end is marked in the data instead: a zero token, then the
// closing brace.
Bytes block(const Piece& tokens, int opcode = 0x10) {
    return bytes({'{', le32(0), le16(opcode), tokens, 0, '}'});
}

/// Bytes that repeat nothing of the dictionary, and hardly anything of themselves.
Bytes noise(std::size_t count, unsigned seed = 1) {
    // The same seed gives the same bytes, so noise(4) is the start of noise(10). The tests use
    // this to place matches of a known length.
    std::minstd_rand random(seed);
    Bytes run(count);
    for (std::uint8_t& byte : run) byte = static_cast<std::uint8_t>(random() >> 8);
    return run;
}

Bytes compressed(WT_Bytes data, int version = kVersion, std::size_t bytesPerWrite = 1 << 20) {
    Writer writer(Form::Binary, version);
    writer.file.options().set_compress_output(true);
    // The body runs once even when there is no data, so an empty write is tested as well.
    do {
        const WT_Bytes piece = data.first(std::min(bytesPerWrite, data.size()));
        EXPECT_OK(writer.file.write(piece));
        data = data.subspan(piece.size());
    } while (!data.empty());
    EXPECT_OK(writer.file.stop_compression());
    return writer.take();
}

void expectDecodes(const Bytes& encoded, const Piece& data, int version = kVersion) {
    for (const Pace pace : kPaces) {
        Reader reader(encoded, version, pace);
        // The marker has to be taken first, since it is what switches the reader to decompression;
        // the plain bytes can then be read straight from the file.
        reader.next<WT_Compression_Marker>();
        Bytes read(data.run.size());
        ASSERT_OK(reader.retry([&] { return reader.file.read(read); }));
        EXPECT_TRUE(read == data.run);
        EXPECT_EQ(reader.process(), WT_Result::End_Of_Stream_Opcode);
    }
}

TEST(LegacyCompression, ExtendsCountsThatFourBitsCannotHold) {
    // A literal count of 15 moves on to one extra byte, so a token holds at most 15 + 255 = 270
    // literals, and the 271st needs a new token. Match lengths are stored less 3 and offsets less
    // 1: repeating 4 bytes at distance 5 gives a high half of 1 and the offset 4. The longest
    // match is 15 + 255 + 3 = 273, and a repeat of 3 bytes stays literal.
    const struct {
        Bytes data;
        Bytes tokens;
    } cases[] = {
        {{}, {}},
        {noise(14), bytes({0x0E, noise(14)})},
        {noise(15), bytes({0x0F, 0, noise(15)})},
        {noise(270), bytes({0x0F, 0xFF, noise(270)})},
        {bytes({noise(270), 7}), bytes({0x0F, 0xFF, noise(270), 0x01, 7})},
        {bytes({noise(5), noise(3)}), bytes({0x08, noise(5), noise(3)})},
        {bytes({noise(5), noise(4)}), bytes({0x15, noise(5), le16(4)})},
        {bytes({noise(20), noise(17)}), bytes({0xEF, 5, noise(20), le16(19)})},
        {bytes({noise(20), noise(18)}), bytes({0xFF, 5, noise(20), 0, le16(19)})},
        {bytes({noise(270), 1, 2, 3, 4, noise(270), 1, 2, 3, 4}),
         bytes({0x0F, 0xFF, noise(270), 0xF4, 1, 2, 3, 4, 0xFF, le16(273), 0x01, 4})},
        // A match never runs into the bytes that it produces.
        {Bytes(16, 0xEE), bytes({0x14, Bytes(4, 0xEE), le16(3), 0x50, le16(7)})},
    };
    for (const auto& [data, tokens] : cases) {
        SCOPED_TRACE(data.size());
        EXPECT_EQ(compressed(data), block(tokens));
        // The tokens must not depend on how the data is cut into writes, even at one byte each.
        EXPECT_EQ(compressed(data, kVersion, 1), block(tokens));
        expectDecodes(block(tokens), data);
    }
}

TEST(LegacyCompression, GivesUpAfterSixtyFiveCandidates) {
    for (const int shorter : {64, 65}) {
        Bytes data = noise(10);
        // Each round plants a nearer candidate that matches just the 4 bytes of noise(4). The full
        // match of 10 bytes lies at the very start, so it is found behind 64 such candidates but
        // not behind 65.
        for (int index = 0; index < shorter; ++index) {
            data = bytes({data, noise(4), index, index, index});
        }
        const Bytes encoded = compressed(bytes({data, noise(10)}));
        const int last = shorter - 1;
        const Bytes whole =
            bytes({0x73, last, last, last, le16(static_cast<int>(data.size()) - 1), 0, '}'});
        EXPECT_EQ(asText(encoded).ends_with(asText(whole)), shorter == 64);
    }
}

TEST(LegacyCompression, HistoryGoesByTheVersion) {
    const std::string_view opcode = "(DashPattern";
    // The match of 12 bytes is stored as 9, and the offset points to the first byte of the
    // dictionary, which lies in front of the data in the history.
    const Bytes matched = block(bytes({0x90, le16(WT_Preset_Dictionary::kSize - 1)}));
    EXPECT_EQ(compressed(as_bytes(opcode), 37), matched);
    EXPECT_EQ(compressed(as_bytes(opcode), 36)[7] & 0x0F, 5) << "\"(Dash\" as literals";
    expectDecodes(matched, opcode, 23);

    // Version 22 counts the position from the start of the data, where "bcde" begins at 1. Version
    // 23 counts back from the current end: 4 stands for distance 5.
    expectDecodes(block(bytes({0x16, "abcdef", le16(1)}), 0x123), "abcdefbcde", 22);
    expectDecodes(block(bytes({0x16, "abcdef", le16(4)}), 0x123), "abcdefbcde", 23);
}

TEST(LegacyCompression, ReachesBackAsFarAsTheHistoryAndNoFurther) {
    const Bytes far = noise(65'536);
    // The 9 bytes recur at distance 65,536, which is stored as 0xFFFF, the largest offset. One
    // more byte in between puts them out of reach, so they end up as literals.
    EXPECT_TRUE(asText(compressed(bytes({far, noise(9)})))
                    .ends_with(asText(bytes({le16(0xFFFF), 0, '}'}))));
    EXPECT_TRUE(
        asText(compressed(bytes({far, 0, noise(9)}))).ends_with(asText(bytes({noise(9), 0, '}'}))));

    std::minstd_rand random;
    Bytes data;
    // Words drawn from 500 seeds recur often, and 200,000 bytes outgrow the history, so old data
    // must drop out while matches are still being found.
    while (data.size() < 200'000) {
        const Bytes word = noise(random() % 300, 1 + static_cast<unsigned>(random() % 500));
        data.insert(data.end(), word.begin(), word.end());
    }
    for (const std::size_t bytesPerWrite : {std::size_t{3}, data.size()}) {
        const Bytes encoded = compressed(data, kVersion, bytesPerWrite);
        EXPECT_LT(encoded.size(), data.size() * 3 / 4);
        expectDecodes(encoded, data);
    }
}

TEST(LegacyCompression, RefusesAMatchOutsideTheHistory) {
    const struct {
        int version;
        int offset;
    } cases[] = {{38, 13'523 + 4}, {38, 2}, {22, 4}, {22, 1}};
    // With 4 literals, version 38 has 13,527 bytes of history: the first offset means a distance
    // of 13,528, and the second a distance of 3, too short for a match of 4. In version 22,
    // position 4 lies past the data and position 1 would run past it.
    for (const auto& [version, offset] : cases) {
        EXPECT_EQ(resultOfReading(block(bytes({0x14, "    ", le16(offset)})), version),
                  WT_Result::Corrupt_Data)
            << offset;
    }
}

TEST(LegacyCompression, KeepsFailingAfterAFailedWrite) {
    Writer writer(Form::Binary, kVersion);
    writer.file.options().set_compress_output(true);
    writer.stream.capacity = 100;
    EXPECT_EQ(writer.file.write(noise(300)), WT_Result::Write_Failed);
    // The stream has room again, yet the failure must stick, because the compressed data already
    // has a gap.
    writer.stream.capacity = MemoryStream::kUnlimited;
    EXPECT_EQ(writer.file.write("x"), WT_Result::Write_Failed);
    EXPECT_EQ(writer.file.close(), WT_Result::Write_Failed);
}

}  // namespace
