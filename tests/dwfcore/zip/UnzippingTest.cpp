/*
 * Unpacks members through the descriptor and its streams, and compares either the bytes or the
 * text of the exception. Archives come from the zip program or are built in memory, where sizes,
 * checksums, keys and single bytes can be made wrong. Most checks go through one helper that
 * opens, locates and reads a member in one go. The descriptor tests at the end cover what counts
 * as an archive, what the encryption state reports and when raw reads are allowed.
 */
#include <random>

#include <gmock/gmock.h>

#include "dwfcore/BufferInputStream.h"
#include "dwfcore/zip/UnzippingInputStream.h"
#include "dwfcore/zip/ZipFileDescriptor.h"
#include "support/engine_failure.h"
#include "support/scratch_directory.h"
#include "support/streams.h"
#include "support/zip_archive.h"

namespace DWFCore {
namespace {

using support::Bytes;
using support::bytes;
using support::failureOf;
using support::Packing;
using support::readToEnd;
using support::zipArchive;
using Encryption = DWFZipFileDescriptor::Encryption;
using Mode = DWFZipFileDescriptor::Mode;

const std::string kDamaged = "DWFIOException: Internal zip library error occured";
const std::string kBadPassword = "DWFInvalidPasswordException: Bad password provided";
const std::string kCannotOpen = "DWFIOException: Failed to open archived file";
const std::string kBadZip = "DWFInvalidTypeException: Bad zip file";
const std::string kNoArchive = "DWFIOException: Failed to open zip archive for unzipping";

/// Deflates to about half its size.
std::string letters(std::size_t count) {
    // Sixteen letters carry four bits in each byte, hence the half. The fixed seed gives the same
    // text for the same count on each run.
    std::minstd_rand random(7);
    std::string text(count, ' ');
    for (char& letter : text) letter = static_cast<char>('a' + random() % 16);
    return text;
}

/// The member's bytes, or else the failure.
std::string unzipped(const Bytes& archive, const DWFString& name, const DWFString& password = {},
                     std::size_t chunk = 65'536) {
    std::string content;
    const std::string failure = failureOf([&] {
        DWFBufferInputStream stream(archive);
        DWFZipFileDescriptor descriptor(stream);
        descriptor.open();
        // The assignment happens only after the whole member has been read. If a later chunk
        // fails, the bytes of the earlier ones are dropped and only the failure is returned.
        content = readToEnd(*descriptor.unzip(name, password), chunk);
    });
    return failure.empty() ? content : failure;
}

TEST(Unzipping, ReadsWhatTheZipProgramWrites) {
    const support::ScratchDirectory directory;
    const std::string large = letters(40'000);
    directory.write("in/large", large);
    directory.write("in/empty", "");

    // The options cover stored, deflated and encrypted members, and data descriptors with -fd. The
    // last command pipes in a comment of 1000 lines, which puts the end record thousands of bytes
    // before the end of the file.
    for (const char* command : {
             "zip -qr0 a.zip in",
             "zip -qr9 a.zip in",
             "zip -qr0 -P secret a.zip in",
             "zip -qr9 -P secret a.zip in",
             "zip -qr -fd a.zip in",
             "seq 1000 | zip -qrz a.zip in",
         }) {
        // The old archive has to go first, because zip would otherwise update it and keep its
        // members.
        ASSERT_TRUE(directory.run(std::string("rm -f a.zip && ") + command));
        for (const char* header : {"", "(DWF V06.00)"}) {
            // The 12 bytes put in front shift the whole archive while the offsets stored in it
            // stay the same, so the reader has to work out the shift. The password is also given
            // for members that need none.
            const Bytes archive = bytes({header, directory.read("a.zip")});
            EXPECT_TRUE(unzipped(archive, u"in/large", u"secret") == large) << command;
            EXPECT_TRUE(unzipped(archive, u"in/large", u"secret", 1) == large) << command;
            EXPECT_EQ(unzipped(archive, u"in/empty", u"secret"), "") << command;
        }
    }
}

TEST(Unzipping, StreamsWithDescriptorsOfTheirOwnShareAnIndex) {
    const support::ScratchDirectory directory;
    const auto path = directory.write("a.zip", zipArchive({{"a", "first"}, {"b", "second"}}));
    DWFZipFileIndex index;
    const auto extract = [&](const DWFString& name) {
        auto descriptor =
            std::make_unique<DWFZipFileDescriptor>(DWFFile(path.c_str()), Mode::Unzip);
        // The first call finds the index empty and the second finds it filled. It is declared
        // before the streams, so it outlives both.
        descriptor->openIndexed(index);
        auto member = descriptor->unzip(name, {});
        // Hands the descriptor to the stream that reads through it. Otherwise it would be
        // destroyed when the lambda returns, while the stream is still in use.
        member->attach(std::move(descriptor));
        return member;
    };

    const auto first = extract(u"a");
    const auto second = extract(u"b");
    char start[2];
    EXPECT_EQ(first->read(start, 2), 2U);
    // A read of no bytes returns 0 but is not the end of the member: three of the five bytes are
    // still to come.
    EXPECT_EQ(first->read(start, 0), 0U);
    EXPECT_EQ(first->available(), 3U);
    // Reading the second member to its end between two reads of the first shows that neither moves
    // the other's position.
    EXPECT_EQ(readToEnd(*second), "second");
    EXPECT_EQ(readToEnd(*first), "rst");
    EXPECT_EQ(failureOf([&] { first->seek(Whence::Start, 0); }),
              "DWFNotImplementedException: Seeking not permitted on this stream");

    // A failed open also gives up the member that was open before, so the next call finds no file.
    EXPECT_EQ(failureOf([&] { first->open(u"c", {}); }),
              "DWFIOException: File not found in archive");
    EXPECT_EQ(failureOf([&] { first->available(); }), "DWFIOException: No file open for unzipping");
}

TEST(Unzipping, ATaggedMembersKeysDependOnItsName) {
    const Bytes tag = bytes({"DWF", 0x80});
    // Each row gives the text that the member is really encrypted with, and unzipping must derive
    // the same from name and password. With the tag at the very start of the extra field, the name
    // is appended to the password until the text is longer than 32 bytes. With "123" and
    // "manifest.xml" the length goes 15, 27, 39. In the second copy of the name the first bytes
    // are XORed with the password, so 'm' ^ '1' gives a backslash. Without the tag the password is
    // used alone.
    const struct {
        std::string name, password, keyText;
        Bytes extra;
    } cases[] = {
        // The start of the first repeat, "man", is mixed with the password.
        {"manifest.xml", "123", R"(123manifest.xml\S]ifest.xmlmanifest.xml)", tag},
        // Exactly 32 bytes repeat the name once, which is shorter than this password.
        {"ab", std::string(30, ' '), std::string(30, ' ') + "abAB", tag},
        {"ab", std::string(31, ' '), std::string(31, ' ') + "ab", tag},
        // Mixing "a" with "a" ends the text.
        {"xa", " a", " axaX", tag},
        {"name", "123", "123", bytes({"DWF", 0x7F})},
        {"name", "123", "123", bytes({"DWG", 0x80})},
        {"name", "123", "123", bytes({0, tag})},
        {"name", "", "", tag},
        // Each half of a pair is encoded by itself.
        {"name", "\xF0\x9F\x98\x80", "\xED\xA0\xBD\xED\xB8\x80", {}},
    };
    for (const auto& [name, password, keyText, extra] : cases) {
        const Bytes archive = zipArchive({{name, "content", Packing::Deflated, keyText, extra}});
        EXPECT_EQ(unzipped(archive, name.c_str(), password.c_str()), "content") << keyText;
    }
}

TEST(Unzipping, WrongBytesNeverPassAsGood) {
    const std::string text = letters(300);
    // The first five rows are not encrypted and count as damage. For an encrypted member the same
    // kind of mismatch is reported as a bad password, even in the last row, where the key is right
    // and only the stated size is one byte too large.
    const struct {
        support::ZipMember member;
        const char16_t* password;
        std::string failure;
    } cases[] = {
        {{.name = "crc", .content = text, .statedCrc = 1}, u"", kDamaged},
        {{.name = "empty", .content = "", .statedCrc = 1}, u"", kDamaged},
        {{.name = "long", .content = text, .statedSize = 299}, u"", kDamaged},
        {{.name = "short", .content = text, .statedSize = 0xFFFFFFFF}, u"", kDamaged},
        {{.name = "stored", .content = text, .packing = Packing::Stored, .statedSize = 301},
         u"",
         kDamaged},
        {{"wrong key", text, Packing::Stored, "right"}, u"wrong", kBadPassword},
        {{"no key", text, Packing::Deflated, "right"}, u"", kBadPassword},
        {{.name = "early", .content = text, .keyText = "k", .statedSize = 301}, u"k", kBadPassword},
    };
    for (const auto& [member, password, failure] : cases) {
        // The large chunk takes the 300 bytes in one read, while the small one meets the fault
        // only after many good reads.
        for (const std::size_t chunk : {7UL, 1000UL}) {
            EXPECT_EQ(unzipped(zipArchive({member}), member.name.c_str(), password, chunk), failure)
                << member.name;
        }
    }
}

TEST(Unzipping, AWrongPasswordIsBadWhateverTheReadSize) {
    // All but the empty key inflate to a few bytes before the data turns out wrong.
    const Bytes archive = zipArchive({{"m", letters(3000), Packing::Deflated, "right"}});
    for (const char16_t* password : {u"", u"p4", u"p8", u"p11", u"p112", u"p148"}) {
        // With small chunks some reads succeed before the fault is noticed. The outcome must still
        // be the bad password, not a shorter text or another failure.
        for (const std::size_t chunk : {1UL, 2UL, 7UL, 100UL, 65'536UL}) {
            EXPECT_EQ(unzipped(archive, u"m", password, chunk), kBadPassword) << chunk;
        }
    }
    // The noise of a short member often runs out before it ends as a stream would.
    const Bytes shortArchive = zipArchive({{"m", std::string(10, 'a'), Packing::Deflated, "k"}});
    for (int key = 0; key < 100; ++key) {
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
// GCC 12 warns falsely of overlapping copies in a literal added to a string it inlines.
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
        const std::string password = "p" + std::to_string(key);
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
        EXPECT_EQ(unzipped(shortArchive, u"m", password.c_str()), kBadPassword) << password;
    }
}

TEST(Unzipping, RefusesALocalHeaderThatDisagreesWithTheDirectory) {
    // Offsets within the local header. They also serve as offsets into the archive, because the
    // first member's header is at its very start.
    enum Field { Signature = 0, Method = 8, Crc = 14, Packed = 18, Size = 22, NameLength = 26 };
    for (const Field field : {Signature, Method, Crc, Packed, Size, NameLength}) {
        Bytes archive = zipArchive({{"m", "content"}});
        // Changes one bit of the field's low byte. In the method it swaps 8 and 0, deflated and
        // stored, so the value stays a known one and only the comparison with the directory can
        // reveal it.
        archive[field] ^= 8;
        EXPECT_EQ(unzipped(archive, u"m"), kCannotOpen) << field;
    }
}

TEST(Unzipping, AnyDamageGivesAFailureOrTheRightBytes) {
    const std::string text = letters(60);
    const Bytes sound = zipArchive({{"s", text, Packing::Stored},
                                    {"d", text, Packing::Deflated},
                                    {"e", text, Packing::Deflated, "key"}},
                                   "(DWF V06.00)");
    for (std::size_t at = 0; at < sound.size(); ++at) {
        // Three kinds of damage at each position: one bit flipped, the byte set to 0xFF, and the
        // byte removed, which moves all that follows forward by one.
        Bytes flipped = sound, raised = sound, shortened = sound;
        flipped[at] ^= 1;
        raised[at] = 0xFF;
        shortened.erase(shortened.begin() + static_cast<std::ptrdiff_t>(at));
        const Bytes truncated(sound.data(), sound.data() + at);
        for (const char16_t* name : {u"s", u"d", u"e"}) {
            for (const Bytes& archive : {flipped, raised, shortened}) {
                // The right text is allowed as well, since a change may hit a byte that does not
                // matter for this member, or leave a 0xFF as it was.
                EXPECT_THAT(unzipped(archive, name, u"key"),
                            testing::AnyOf(text, testing::HasSubstr("Exception: ")))
                    << at;
            }
            // The end record comes last, so cutting off even one byte stops the archive from
            // opening. No password is needed, as no member is reached.
            EXPECT_THAT(unzipped(truncated, name), testing::AnyOf(kBadZip, kNoArchive)) << at;
        }
    }
}

TEST(ZipFileDescriptor, TellsInputThatIsNoArchive) {
    const auto withComment = [](std::size_t size) {
        return zipArchive({{"m", "content"}}, "", Bytes(size));
    };
    const auto withEndByte = [&](std::size_t offset) {
        Bytes archive = withComment(0);
        // Without a comment the end record is the last 22 bytes, so the offset counts from its
        // signature.
        archive[archive.size() - 22 + offset] += 1;
        return archive;
    };
    // Input without an end record is a bad zip file if it starts with a complete 12-byte DWF
    // header, and no archive at all otherwise. A comment of 1004 bytes puts the signature 1026
    // bytes before the end, two bytes on either side of the 1024 mark. The last two rows mark the
    // limit of the search: a record that starts 65,535 bytes before the end is found, one that
    // starts 65,536 before it is not.
    const struct {
        Bytes input;
        std::string result;
    } cases[] = {
        {bytes({"(DWF V00.55)"}), kBadZip},
        {bytes({"(DWF V00.55"}), kNoArchive},
        {Bytes(100), kNoArchive},
        {zipArchive({}), kNoArchive},
        {zipArchive({}, "(DWF V06.00)"), "DWFIOException: File not found in archive"},
        {withEndByte(4), kBadZip},
        {withEndByte(6), kBadZip},
        {withEndByte(8), kBadZip},
        {withEndByte(12), kBadZip},
        {withComment(1024 - 20), "content"},  // The signature straddles two reads.
        {withComment(65'535 - 22), "content"},
        {withComment(65'536 - 22), kBadZip},
    };
    for (const auto& [input, result] : cases) {
        EXPECT_EQ(unzipped(input, u"m"), result) << input.size();
    }
}

TEST(ZipFileDescriptor, TheEncryptionStateIsTheFirstMembers) {
    const support::ZipMember plain{"plain", ""}, locked{"locked", "", Packing::Stored, "key"};
    for (const auto& [archive, state] :
         {std::pair(zipArchive({locked, plain}), Encryption::Encrypted),
          std::pair(zipArchive({plain, locked}), Encryption::NotEncrypted)}) {
        DWFBufferInputStream stream(archive);
        DWFZipFileDescriptor descriptor(stream);
        descriptor.open();
        EXPECT_FALSE(descriptor.locate(u"missing"));
        // A search that finds nothing does not settle the state.
        EXPECT_EQ(descriptor.encryptionState(), Encryption::Unknown);
        for (const DWFString name : {u"plain", u"locked", u"missing"}) {
            EXPECT_EQ(descriptor.locate(name), name != u"missing");
            // The state stays that of the first member in the directory, whichever member was
            // located last.
            EXPECT_EQ(descriptor.encryptionState(), state);
        }
    }
}

TEST(ZipFileDescriptor, GivesRawBytesOnlyWhileOpenForUnzipping) {
    const Bytes archive = zipArchive({{"m", "content"}}, "(DWF V06.00)");
    DWFBufferInputStream stream(archive);
    DWFZipFileDescriptor descriptor(stream);
    descriptor.open();
    EXPECT_EQ(failureOf([&] { descriptor.open(); }),
              "DWFIOException: Zip archive already open for unzipping");
    EXPECT_EQ(failureOf([&] { descriptor.write("a", 1); }),
              "DWFNotImplementedException: Write operation not implemented for this descriptor");

    std::string header(12, ' ');
    {
        const auto member = descriptor.unzip(u"m", {});
        // The descriptor and the open member read the same stream. This moves its position to the
        // start, and the member must still find its own data afterwards.
        descriptor.seek(Whence::Start, 0);
        descriptor.read(header.data(), header.size());
        EXPECT_EQ(header, "(DWF V06.00)");
        EXPECT_EQ(readToEnd(*member), "content");
    }
    descriptor.close();
    // Closing ends the raw access too, although the stream itself still exists.
    EXPECT_EQ(failureOf([&] { descriptor.read(header.data(), 1); }),
              "DWFIOException: No archive open for unzipping");
}

}  // namespace
}  // namespace DWFCore
