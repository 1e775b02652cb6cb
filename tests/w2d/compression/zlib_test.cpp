/*
 * Checks compressed blocks against zlib itself, in both directions, and the preset dictionary they
 * depend on. block() builds input with zlib, and codePagesOf() reads it back and lists the numbers
 * found, so a test can see which opcodes survived. Data written by the library is inflated by
 * calling zlib directly. Other tests cover block boundaries, a differing dictionary, damage and
 * failed writes.
 */
#include <random>
#include <set>

#include <zlib.h>

#include "support/w2d_streams.h"
#include "w2d/compression/preset_dictionary.h"
#include "w2d/stream/unknown.h"

namespace {

using namespace support;

const Bytes kMarker = {0x7B, 0x00, 0x00, 0x00, 0x00, 0x11, 0x00};

Bytes ourDictionary() {
    return {WT_Preset_Dictionary::for_zlib().begin(), WT_Preset_Dictionary::for_zlib().end()};
}

/// A compressed block that zlib itself made.
Bytes block(const Piece& content, const Bytes& dictionary = ourDictionary()) {
    z_stream stream{};
    Bytes input = content.run;
    // A stream with a preset dictionary carries a four-byte dictionary checksum in its header,
    // hence the 4 on top. The room must suffice, as deflate is called once with Z_FINISH.
    Bytes output(compressBound(input.size()) + 4);
    deflateInit(&stream, Z_BEST_COMPRESSION);
    // An empty dictionary gives a plain zlib stream that names none. Otherwise it must be set
    // before the first call of deflate.
    if (!dictionary.empty())
        deflateSetDictionary(&stream, dictionary.data(), static_cast<uInt>(dictionary.size()));
    stream.next_in = input.data();
    stream.avail_in = static_cast<uInt>(input.size());
    stream.next_out = output.data();
    stream.avail_out = static_cast<uInt>(output.size());
    EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
    output.resize(stream.total_out);
    deflateEnd(&stream);
    return bytes({kMarker, output, "}"});
}

/// The numbers of the code pages in a sound body.
std::vector<int> codePagesOf(const Piece& body, Pace pace) {
    std::vector<int> numbers;
    Reader reader(body, WT_Version::kDefault, pace);
    reader.file.set_callback<WT_Code_Page>([&](WT_Code_Page& page, WT_Stream_File&) {
        // The callback may run several times for one stream, and returns Ok so that processing
        // goes on to the end.
        numbers.push_back(page.code_page());
        return WT_Result::Ok;
    });
    EXPECT_EQ(reader.processAll(), WT_Result::End_Of_Stream_Opcode);
    return numbers;
}

TEST(PresetDictionary, HasEachPieceInItsPlace) {
    const auto at = [](std::size_t offset, std::size_t size) {
        return asText(WT_Preset_Dictionary::bytes().subspan(offset, size));
    };
    const auto colorAt = [&](std::size_t palette, std::size_t index) {
        return bytes({at(palette + 4 * index, 4)});
    };

    EXPECT_EQ(at(55, 13), "(CodePage {\x04\x04");
    EXPECT_EQ(colorAt(73, 9), (Bytes{240, 202, 166, 255}));
    EXPECT_EQ(at(1097, 11), "(NamedView ");
    EXPECT_EQ(at(1431, 50), "(URL 'http://www.com')'ftp://ftp.00001000200030004");
    EXPECT_EQ(at(11'460, 8), "9999000{");
    EXPECT_EQ(colorAt(11'475, 12), (Bytes{0, 0, 165, 255}));
    EXPECT_EQ(colorAt(11'475, 249), (Bytes{23, 19, 38, 255}));
    // The palettes hold 256 colours of 4 bytes: 11,475 + 1,024 = 12,499, and another 1,024 bytes
    // end exactly at the size of 13,523.
    EXPECT_EQ(colorAt(12'499, 12), (Bytes{0, 0, 204, 255}));
    EXPECT_EQ(colorAt(12'499, 249), (Bytes{47, 38, 76, 255}));

    std::set<std::string> runs;
    // Each of the 10,000 offsets must start a different run of four characters. The zeros after
    // "9999" complete the last runs, such as "9000" at 11,463.
    for (std::size_t offset = 1464; offset < 11'464; ++offset) runs.insert(at(offset, 4));
    EXPECT_EQ(runs.size(), 10'000U);
}

TEST(PresetDictionary, HoldsEveryByteThatOtherWritersCompressedAgainst) {
    // Reckoned from the layout of the table, apart from the two web addresses, which are ours.
    constexpr uLong kCrc32 = 0x7173'A27B;
    const WT_Bytes dictionary = WT_Preset_Dictionary::bytes();
    ASSERT_EQ(dictionary.size(), 13'523U);
    // The test above samples a few places, whereas the checksum notices a single changed byte
    // anywhere. A match refers to the dictionary by position, so a changed byte would alter what
    // existing data inflates to.
    EXPECT_EQ(crc32(0, dictionary.data(), static_cast<uInt>(dictionary.size())), kCrc32);
}

TEST(Zlib, InflatesWhatWeWrite) {
    std::mt19937 random(1);
    Bytes content(100'000);
    for (std::uint8_t& byte : content) byte = static_cast<std::uint8_t>(random() % 40);

    Writer writer(Form::Binary, 39);
    writer.file.options().set_compress_output(true);
    for (WT_Bytes rest = content; !rest.empty();) {
        // Tiny and large writes are mixed, so that the input meets the compressor's buffers at
        // uneven places.
        const std::size_t size = std::min<std::size_t>(rest.size(), random() % 2 ? 3 : 20'000);
        ASSERT_OK(writer.file.write(rest.first(size)));
        rest = rest.subspan(size);
    }
    Bytes stream = writer.finish();
    // The header of the stream fills bytes 0 to 11 and the marker 12 to 18, so the zlib data
    // starts at 19.
    ASSERT_EQ(Bytes(&stream[12], &stream[19]), kMarker);

    const Bytes dictionary = ourDictionary();
    Bytes inflated(content.size());
    z_stream zlib{};
    inflateInit(&zlib);
    zlib.next_in = &stream[19];
    zlib.avail_in = static_cast<uInt>(stream.size() - 19);
    zlib.next_out = inflated.data();
    zlib.avail_out = static_cast<uInt>(inflated.size());
    // zlib stops after its header to ask for the dictionary, and accepts it only if its checksum
    // matches the one in the header. The second call then inflates the data.
    EXPECT_EQ(inflate(&zlib, Z_FINISH), Z_NEED_DICT);
    EXPECT_EQ(inflateSetDictionary(&zlib, dictionary.data(), static_cast<uInt>(dictionary.size())),
              Z_OK);
    EXPECT_EQ(inflate(&zlib, Z_FINISH), Z_STREAM_END);
    EXPECT_EQ(inflated, content);
    // zlib stops reading at the end of its own stream, so what remains must be the closing brace
    // and the end of the file.
    EXPECT_EQ(asText({zlib.next_in, zlib.avail_in}), "}(EndOfDWF)\r\n");
    inflateEnd(&zlib);
}

TEST(Zlib, BlocksMayFollowEachOtherAndEndAnywhere) {
    // The third block has no dictionary and ends in the middle of a number: its "3" and the "4"
    // behind it must be read as 34.
    const Bytes body = bytes({block("(CodePage 1)"), block(""),
                              block("(CodePage 2)(CodePage 3", {}), "4)", block("(CodePage 5)")});
    for (const Pace pace : kPaces) EXPECT_EQ(codePagesOf(body, pace), (std::vector{1, 2, 34, 5}));
}

TEST(Zlib, ASkipMayReachPastTheEndOfABlock) {
    // The length covers 200,010 bytes, but 200,000 of them are in the block; the last ten, closing
    // brace included, come after it uncompressed.
    const Bytes body = bytes({block(bytes({"(CodePage 1 {", le32(200'010), Bytes(200'000, ')')})),
                              ")))))))))})(CodePage 2)"});
    for (const Pace pace : kPaces) EXPECT_EQ(codePagesOf(body, pace), (std::vector{1, 2}));
}

TEST(Zlib, ReadsDataCompressedAgainstOtherWebAddresses) {
    const std::string address = "http://a.b.org";
    Bytes other = ourDictionary();
    // Offset 1437 is where the address starts, six characters into "(URL '". The replacement is
    // just as long, so nothing after it moves.
    std::ranges::copy(address, other.begin() + 1437);

    for (const Pace pace : kPaces)
        EXPECT_EQ(codePagesOf(block("(CodePage 1252)", other), pace), std::vector{1252});
    // This text draws on the replaced bytes, which inflate to something else here. The code page
    // above does not need them, so it can still be read.
    EXPECT_EQ(resultOfReading(block("(Link '" + address + "')", other)), WT_Result::Corrupt_Data);
}

TEST(Zlib, RefusesDamagedBlocks) {
    Bytes unclosed = block("(CodePage 1)");
    unclosed.back() = ')';
    EXPECT_EQ(resultOfReading(unclosed), WT_Result::Corrupt_Data);
    // A block inside a block is refused.
    EXPECT_EQ(resultOfReading(block(kMarker)), WT_Result::Corrupt_Data);

    Bytes wrongChecksum = block("(EndOfDWF)");
    // The byte before the closing brace is the last of zlib's checksum. The content itself is
    // whole, so only checking the trailer reveals the damage.
    wrongChecksum.end()[-2] ^= 1;
    EXPECT_EQ(Reader(wrongChecksum).processAll(), WT_Result::Corrupt_Data);

    Bytes cut = streamOf(block("(CodePage 1)(CodePage 98765)"));
    cut.resize(cut.size() - 18);
    EXPECT_EQ(Reader(MemoryStream{cut}, Pace::Whole).processAll(), WT_Result::Partial_Read);
}

TEST(Zlib, AnUnknownOpcodeIsReadFromABlockAndWrittenBetweenBlocks) {
    Reader reader(block("(Future (a b))"));
    EXPECT_OK(reader.process());
    const WT_Unknown& unknown = reader.next<WT_Unknown>();

    Writer writer(Form::Binary);
    writer.file.options().set_compress_output(true);
    EXPECT_OK(WT_Code_Page(1).serialize(writer.file));
    EXPECT_OK(unknown.serialize(writer.file));
    EXPECT_OK(WT_Code_Page(2).serialize(writer.file));
    // The unknown opcode has to stand uncompressed: the open block is closed in front of it, and
    // the next code page starts a new one.
    EXPECT_NE(asText(writer.finish()).find(asText(bytes({"}(Future (a b))", kMarker}))),
              std::string::npos);
}

TEST(Zlib, AFailedWriteIsReported) {
    Writer writer(Form::Binary);
    // Header and marker take 19 of the 25 bytes. The compressor holds back the small opcode, so
    // serialize still succeeds and the failure shows up when close flushes.
    writer.stream.capacity = 25;
    writer.file.options().set_compress_output(true);
    EXPECT_OK(WT_Code_Page(1).serialize(writer.file));
    EXPECT_EQ(writer.file.close(), WT_Result::Write_Failed);
}

}  // namespace
