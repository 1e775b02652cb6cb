/*
 * Drives the zip reader directly and checks its result codes, its current entry and its use of a
 * shared index. The fixture keeps the archive's bytes, the stream over them, the index and the
 * reader together, and opening fills them in that order. The index survives a second opening,
 * which one test uses to show that the directory isn't walked again. Other tests patch the headers
 * of a good archive to make members overlap, or swap the data under an open reader.
 */
#include "dwfcore/zip/ZipReader.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include "dwfcore/BufferInputStream.h"
#include "support/engine_failure.h"
#include "support/scratch_directory.h"
#include "support/zip_archive.h"

namespace DWFCore {
namespace {

using support::Packing;
using support::zipArchive;

class CountingStream final : public DWFBufferInputStream {
public:
    using DWFBufferInputStream::DWFBufferInputStream;

    // Counts calls and not bytes, which is enough to tell a walk through the directory from a
    // lookup.
    std::size_t read(void* buffer, std::size_t bytes) override {
        ++reads;
        return DWFBufferInputStream::read(buffer, bytes);
    }

    int reads = 0;
};

class ZipReaderTest : public testing::Test {
protected:
    void open(support::Bytes content) {
        // The bytes are moved into the fixture before the stream is built over them, so they last
        // as long as the tests read.
        archive = std::move(content);
        stream.emplace(archive);
        reader = unzLocal_OpenStream(*stream, index);
    }

    std::string text(ZipReader::Text which = ZipReader::Text::Name) {
        std::string result;
        EXPECT_EQ(reader->readCurrentText(which, result), ZipResult::Ok);
        return result;
    }

    support::Bytes archive;
    std::optional<CountingStream> stream;
    DWFZipFileIndex index;
    // Declared last and so destroyed first, before the index and the stream it was opened with.
    std::unique_ptr<ZipReader> reader;
};

TEST_F(ZipReaderTest, WalksTheDirectory) {
    const support::ScratchDirectory directory;
    directory.write("b", "123456789");
    directory.write("a", "");
    ASSERT_TRUE(
        directory.run("touch -d '2009-12-31 23:58:46' b && "
                      "printf 'about b\\nabout a\\n' | zip -qc a.zip b a"));
    open(directory.read("a.zip"));

    EXPECT_EQ(text(), "b");
    EXPECT_EQ(text(ZipReader::Text::ExtraField).substr(0, 2), "UT");
    EXPECT_EQ(text(ZipReader::Text::Comment), "about b");
    // 0xCBF43926 is the CRC-32 of "123456789". Both sizes are 9, because deflating would not make
    // so short a text smaller.
    EXPECT_EQ(reader->currentEntry()->totals, (ZipTotals{0xCBF43926, 9, 9}));
    // The month counts from 0, so December is 11. The time has an even second because zip's own
    // date field holds steps of two seconds.
    EXPECT_EQ(reader->currentEntry()->date(), (ZipDate{46, 58, 23, 31, 11, 2009}));
    EXPECT_EQ(reader->goToNextEntry(), ZipResult::Ok);
    EXPECT_EQ(text(), "a");
    EXPECT_EQ(reader->goToNextEntry(), ZipResult::EndOfList);
}

TEST_F(ZipReaderTest, LocatesByNormalisedName) {
    const std::string longest(255, 'n');
    open(zipArchive({{"z", ""},
                     {"/dir/file.txt", ""},
                     {"dir\\file.txt", ""},
                     {"a\\b", ""},
                     {"\xF0\x9F\x98\x80", ""},
                     {longest, ""}}));
    using Case = ZipReader::Case;
    // Leading slashes are dropped and a backslash equals a slash, so the second and third members
    // have the same normalised name. The first of them in the directory wins, even when the name
    // asked for is spelled exactly like the other.
    const struct {
        DWFString name;
        Case comparison;
        std::string found;
    } cases[] = {
        {u"dir\\file.txt", Case::Sensitive, "/dir/file.txt"},
        {u"\\/a/b", Case::Sensitive, "a\\b"},
        {u"\U0001F600", Case::Sensitive, "\xF0\x9F\x98\x80"},
        {longest.c_str(), Case::Sensitive, longest},
        {u"DIR/FILE.TXT", Case::Ignored, "/dir/file.txt"},
        {u"DIR/FILE.TXT", Case::Sensitive, ""},
        {u"dir", Case::Ignored, ""},
        {u"", Case::Sensitive, ""},
    };
    for (const auto& [name, comparison, found] : cases) {
        ASSERT_EQ(reader->locateEntry(u"z"), ZipResult::Ok);
        EXPECT_EQ(reader->locateEntry(name, comparison),
                  found.empty() ? ZipResult::EndOfList : ZipResult::Ok);
        // A failed search leaves the reader at the entry it was on, here "z".
        EXPECT_EQ(text(), found.empty() ? "z" : found);
    }
    // 255 bytes is the longest name that can be looked up, and one more throws instead of giving a
    // result code.
    EXPECT_EQ(support::failureOf([&] { (void)reader->locateEntry((longest + 'n').c_str()); }),
              "DWFOverflowException: Buffer too small");
}

TEST_F(ZipReaderTest, AFilledIndexSparesEveryWalk) {
    std::vector<support::ZipMember> members;
    for (int i = 0; i < 200; ++i) members.push_back({std::to_string(i), "", Packing::Stored});
    open(zipArchive(members));
    // Opens again with the index that the first opening filled. The new stream starts its count at
    // 0, so the limit below covers this opening and both searches, including the one for a name
    // that isn't there.
    open(zipArchive(members));

    EXPECT_EQ(reader->locateEntry(u"199"), ZipResult::Ok);
    EXPECT_EQ(reader->locateEntry(u"200"), ZipResult::EndOfList);
    EXPECT_LT(stream->reads, 10);
}

constexpr std::size_t kCompressedSizeField = 20;
constexpr std::size_t kLocalHeaderOffsetField = 42;

/// `archive` with a 32-bit field of the central header of entry `entry` set to `value`. The headers
/// must have neither extra fields nor comments, as those of our own `zipArchive`.
support::Bytes withCentralField(support::Bytes archive, std::size_t entry, std::size_t field,
                                std::uint32_t value) {
    const auto read = [&](std::size_t at, std::size_t size) {
        std::size_t number = 0;
        // Starts at the highest byte, since zip numbers are little-endian: 05 00 gives 5.
        for (std::size_t i = size; i-- > 0;) number = number << 8 | archive[at + i];
        return number;
    };
    constexpr std::size_t kDirectoryOffset = 16;
    constexpr std::size_t kNameLength = 28;
    std::size_t header = read(archive.size() - ZipEndRecord::kSize + kDirectoryOffset, 4);
    // Each step skips the fixed part of a header and its name. Extra fields and comments are not
    // added, hence the condition above.
    for (; entry > 0; --entry) header += ZipCentralHeader::kSize + read(header + kNameLength, 2);
    for (std::size_t i = 0; i < 4; ++i)
        archive[header + field + i] = static_cast<std::uint8_t>(value >> (8 * i));
    return archive;
}

/// Member "a", whose local extra field holds the local header of "b", which is placed so that the
/// data of both are the same bytes.
support::Bytes memberInAnExtraField() {
    const std::string content = "first";
    const auto crc = static_cast<std::uint32_t>(crc32(
        0, reinterpret_cast<const Bytef*>(content.data()), static_cast<uInt>(content.size())));
    // The sizes are chosen so that both data positions agree. The data of "a" starts at 30 + 1 +
    // 400 = 431, where 400 is 200 + 31 + 169. The header of "b" is at 30 + 1 + 200 = 231, and its
    // data at 231 + 30 + 1 + 169 = 431. Changing one number means changing the other.
    constexpr std::size_t kBefore = 200, kAfter = 169;
    const support::Bytes local = support::bytes(
        {support::le32(0x04034B50), support::le16(20), support::le16(0), support::le16(0),
         support::le32(0x00210000), support::le32(crc), support::le32(5), support::le32(5),
         support::le16(1), support::le16(kAfter), "b"});
    const support::Bytes extra =
        support::bytes({support::Bytes(kBefore), local, support::Bytes(kAfter)});
    return withCentralField(
        zipArchive({{.name = "a", .content = content, .packing = Packing::Stored, .extra = extra},
                    {.name = "b", .content = "", .dataOf = 0}}),
        1, kLocalHeaderOffsetField,
        static_cast<std::uint32_t>(ZipLocalHeader::kSize + 1 + kBefore));
}

TEST_F(ZipReaderTest, MembersThatShareBytesAreABadZipFile) {
    const std::vector<support::ZipMember> two = {{"a", "first", Packing::Stored},
                                                 {"b", "", Packing::Stored}};
    // In the second row the size of "a" grows from 5 to 6, so its data runs one byte into the
    // header of "b". The fourth puts a member between the two that share, so comparing neighbours
    // in the directory would not be enough. The last shows that sharing is refused even when there
    // is no data.
    const struct {
        support::Bytes archive;
        bool sound;
    } cases[] = {
        {zipArchive(two), true},
        {withCentralField(zipArchive(two), 0, kCompressedSizeField, 6), false},
        {memberInAnExtraField(), false},
        {zipArchive({{.name = "a", .content = "first"},
                     {.name = "c", .content = "third"},
                     {.name = "b", .content = "", .dataOf = 0}}),
         false},
        {zipArchive({{.name = "a", .content = ""}, {.name = "b", .content = "", .dataOf = 0}}),
         false},
    };
    for (const auto& sample : cases) {
        reader.reset();
        // An index left from the sample before would be used in place of this archive's directory.
        index = {};
        const std::string failure = support::failureOf([&] { open(sample.archive); });
        EXPECT_EQ(failure, sample.sound ? "" : "DWFInvalidTypeException: Bad zip file");
        // A refused archive must leave nothing in the index, or a later opening would rely on it.
        EXPECT_EQ(index.empty(), !sample.sound);
    }
}

TEST_F(ZipReaderTest, ChecksTheCrcOnlyOfAnEntryReadWhole) {
    open(zipArchive({{.name = "m", .content = "content", .statedCrc = 1}}));
    std::uint8_t buffer[10];
    std::size_t count = 0;
    EXPECT_EQ(reader->readCurrentEntry(buffer, count), ZipResult::NoEntry);

    // The content has 7 bytes. Reading 6 leaves the entry unfinished, so closing it can't judge
    // the checksum. Asking for 10 reaches the end, and the mismatch is then reported by the close
    // and not by the read.
    for (const std::size_t size : {6U, 10U}) {
        ASSERT_EQ(reader->openCurrentEntry({}, {}), ZipResult::Ok);
        EXPECT_EQ(reader->readCurrentEntry({buffer, size}, count), ZipResult::Ok);
        EXPECT_EQ(reader->entryPosition(), size == 6 ? 6U : 7U);
        EXPECT_EQ(reader->closeCurrentEntry(), size == 6 ? ZipResult::Ok : ZipResult::CrcMismatch);
    }
    EXPECT_EQ(reader->entryPosition(), std::nullopt);
}

TEST_F(ZipReaderTest, DataThatIsCutShortIsAStreamFailure) {
    open(zipArchive({{"m", support::Bytes(20'000), Packing::Stored}}));
    ASSERT_EQ(reader->openCurrentEntry({}, {}), ZipResult::Ok);
    // Cuts the data only after the entry is open, because an archive without its end record would
    // not open at all. Some 2,000 of the 20,000 bytes are now out of reach.
    stream->setChainedStream(std::make_unique<DWFBufferInputStream>(archive.data(), 18'000));

    support::Bytes buffer(20'000);
    std::size_t count = 0;
    EXPECT_EQ(reader->readCurrentEntry(buffer, count), ZipResult::StreamFailure);
    // The failure repeats with a count of 0, so a caller that goes on reading can't take it for
    // the end of the entry.
    EXPECT_EQ(reader->readCurrentEntry(buffer, count), ZipResult::StreamFailure);
    EXPECT_EQ(count, 0U);
}

}  // namespace
}  // namespace DWFCore
