/*
 * Pins down how small drawing-state opcodes look as text and as bytes, and which malformed bodies
 * are refused. Values go to expectForms with both forms, while hand-made bodies go to
 * resultOfReading and are judged by the result code. A binary opcode here is a brace, a length, an
 * opcode number, the data and a closing brace.
 */
#include "w2d/blocks/descriptors.h"

#include "support/w2d_streams.h"
#include "w2d/blocks/file_time.h"
#include "w2d/blocks/guid.h"
#include "w2d/blocks/password.h"

namespace {

using namespace support;

// The length counts what follows it: two bytes of opcode, two of value and the closing brace make
// 5.
Bytes binaryDescriptor(int opcode, int value) {
    return bytes({'{', le32(5), le16(opcode), le16(value), '}'});
}

TEST(Descriptor, IsAPaddedNameOrOneBit) {
    expectForms(WT_Block_Meaning(WT_Block_Meaning::Stamp), "\r\n   (BlockMeaning 'Stamp    ')",
                binaryDescriptor(0x142, 4));
    expectForms(WT_Encryption(WT_Encryption::Reserved3), "\r\n   (Encryption 'Reserved3')",
                binaryDescriptor(0x143, 8));
    expectForms(WT_Orientation(WT_Orientation::Decoupled),
                "\r\n   (Orientation 'Decoupled       ')", binaryDescriptor(0x145, 4));
    expectForms(WT_Alignment(), "\r\n   (Alignment 'Align_None        ')",
                binaryDescriptor(0x147, 1024));
}

TEST(Descriptor, RefusesWhatIsNoneOfItsValues) {
    // In turn: a name without quotes, two bits at once (3), no bit (0), and a single bit (16) that
    // is no encryption value.
    for (const Piece& body :
         {Piece("(Orientation Decoupled)"), Piece(binaryDescriptor(0x142, 3)),
          Piece(binaryDescriptor(0x142, 0)), Piece(binaryDescriptor(0x143, 16))}) {
        EXPECT_EQ(resultOfReading(body), WT_Result::Not_Supported);
    }
    EXPECT_EQ(resultOfReading(bytes({'{', le32(5), le16(0x142), le16(4), ')'})),
              WT_Result::Corrupt_Data);
    // Block meaning is more lenient than orientation: the unquoted name is read without an error,
    // but yields None.
    expectReads<WT_Block_Meaning>("(BlockMeaning Stamp)", [](const WT_Block_Meaning& meaning) {
        EXPECT_EQ(meaning.value(), WT_Block_Meaning::None);
    });

    EXPECT_EQ(writtenAscii(WT_Encryption(WT_Encryption::Value{3})), "\r\n   (Encryption )");
    Writer writer(Form::Ascii);
    EXPECT_EQ(WT_Alignment(WT_Alignment::Value{3}).serialize(writer.file),
              WT_Result::Not_Supported);
}

TEST(Password, IsThirtyTwoRawBytes) {
    const std::string field = std::string("it's (\\{") + std::string(24, '\0');
    WT_Password::Field raw{};
    std::ranges::copy(as_bytes(field), raw.begin());
    // The quote inside the field is not escaped, so a reader has to go by the fixed width of 32.
    // The length is 2 + 32 + 1 = 35.
    expectForms(WT_Password(raw), "\r\n   (Psswd '" + field + "')",
                bytes({'{', le32(35), le16(0x14B), field, '}'}));
    EXPECT_EQ(resultOfReading("(Psswd '" + field + "x')"), WT_Result::Corrupt_Data);

    // A zero first byte makes the password count as empty, whatever the other 31 bytes hold.
    raw[0] = 0;
    EXPECT_EQ(written(WT_Password(raw), Form::Binary), written(WT_Password(), Form::Binary));
}

TEST(Guid, HasThreeNumbersAndEightBytes) {
    expectForms(WT_Guid({4'000'000'000, 65'535, 3, {1, 2, 3, 4, 5, 6, 7, 0xAB}}),
                "\r\n   (Guid 4000000000 65535 3 \r\n\t01020304050607AB )",
                bytes({'{', le32(19), le16(0x14A), le32(4'000'000'000), le16(65'535), le16(3), 1, 2,
                       3, 4, 5, 6, 7, 0xAB, '}'}));
}

TEST(FileTime, HasTwoHalvesAndFollowsANewBlockReference) {
    const WT_FileTime time(1, 4'000'000'000);
    expectForms(time, "\r\n   (Time 00000000001 04000000000)",
                bytes({'{', le32(11), le16(0x14D), le32(1), le32(4'000'000'000), '}'}));

    Writer writer(Form::Ascii, 55);
    // The desired block reference now differs from what the file has written, so serialize has to
    // put it out before the time.
    writer.file.desired_attribute_state().blockref().fields().first_flag = true;
    EXPECT_OK(time.serialize(writer.file));
    EXPECT_EQ(writer.takeText(), "\r\n(BlockRef 'Null' 00000000000 1 0 )" + writtenAscii(time));
}

}  // namespace
