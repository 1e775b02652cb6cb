/*
 * Checks objects that carry raw bytes or guids, in a hex ASCII form and a sized binary form. The
 * helper writes an object in both forms and reads each back, so the sizes in the expected bytes
 * are tested in both directions. The last test turns this round and feeds in sizes and counts that
 * do not agree with the data.
 */
#include "support/w2d_streams.h"
#include "w2d/metadata/sign_data.h"
#include "w2d/metadata/user_data.h"

namespace {

using namespace support;

constexpr int kVersion = 55;

/// Both forms must be as given, and each must read back as an object with the same binary form.
template <class Class>
void expectWrittenAndRead(const Class& object, const std::string& ascii, const Bytes& binary) {
    EXPECT_EQ(writtenAscii(object, kVersion), ascii);
    EXPECT_EQ(written(object, Form::Binary, kVersion), binary);
    for (const Piece& form : {Piece(ascii), Piece(binary)}) {
        expectReads<Class>(
            form,
            [&](const Class& read) { EXPECT_EQ(written(read, Form::Binary, kVersion), binary); },
            kVersion);
    }
}

WT_Guid_List guids(std::uint32_t count) {
    // Numbering the guids from 1 keeps them distinct, so a lost or swapped entry changes the
    // written bytes.
    WT_Guid_List list;
    for (std::uint32_t number = 1; number <= count; ++number) list.add(WT_Guid({number, 0, 0, {}}));
    return list;
}

TEST(UserData, CountsTheBytesItWrites) {
    const Bytes data(31, 0x77);
    // The size counts everything after itself: 2 for the opcode, 7 for the quoted text with its
    // backslash, 4 for the data length, 31 data bytes and 1 for the closing brace make 45. In
    // ASCII a line holds 30 bytes as 60 digits, so the last byte goes on a second line.
    expectWrittenAndRead(WT_UserData("it's", data),
                         "\r\n(UserData 'it\\'s' 31 \r\n\t" + std::string(60, '7') + "\r\n\t77 )",
                         bytes({'{', le32(45), le16(0x162), "'it\\'s'", le32(31), data, '}'}));
    expectWrittenAndRead(WT_UserData(u"\u00E9", {}), "\r\n(UserData '\xE9' 0  )",
                         bytes({'{', le32(10), le16(0x162), "'\xE9'", le32(0), '}'}));

    Writer writer(Form::Binary);
    // The accented letter above fits in one byte but this one does not, and the refusal must come
    // before any output.
    EXPECT_EQ(WT_UserData(u"\u03A9", {}).serialize(writer.file), WT_Result::Not_Supported);
    EXPECT_EQ(writer.takeText(), "");
}

TEST(SignData, HasAListOfGuidsOnlyIfThereAreAny) {
    expectWrittenAndRead(WT_SignData({}, {0xAB}), "\r\n\r\n(SignData 0 1 \r\n\tAB )",
                         bytes({'{', le32(9), le16(0x166), '0', le32(1), 0xAB, '}'}));

    const WT_Guid_List two = guids(2);
    const std::string ascii =
        "\r\n\r\n   (GuidList 2 " + writtenAscii(two[0]) + ' ' + writtenAscii(two[1]) + " )";
    const Bytes binary = bytes({'{', le32(55), le16(0x168), le32(2), written(two[0], Form::Binary),
                                written(two[1], Form::Binary), '}'});
    expectWrittenAndRead(two, ascii, binary);
    // The nested list keeps its own brace and size, so its 60 bytes add to the outer size: 2 + 1 +
    // 60 + 4 + 1 + 1 = 69.
    expectWrittenAndRead(WT_SignData(two, {0xAB}), "\r\n\r\n(SignData 1" + ascii + " 1 \r\n\tAB )",
                         bytes({'{', le32(69), le16(0x166), '1', binary, le32(1), 0xAB, '}'}));

    const Bytes large = written(WT_SignData(guids(3000), {}), Form::Binary, kVersion);
    // The list alone takes 72,000 bytes at 24 for each guid, which is more than 16 bits can count.
    // The 5 left out are the opening brace and the size field.
    EXPECT_EQ(from_little_endian<std::uint32_t>(&large[1]), large.size() - 5);

    Writer writer(Form::Binary, 600);
    EXPECT_EQ(WT_SignData().serialize(writer.file), WT_Result::Not_Applicable);
}

TEST(Payload, TakesNoSizeOnTrust) {
    // The default size of 9 is exact for an object with no data: 2 + 2 + 4 + 1. A data length of 2
    // therefore does not fit in it, although the bytes are there. The huge length does fit its
    // huge size, so reading goes on until the input ends.
    const auto userData = [](const Piece& rest, std::int64_t size = 9) {
        return bytes({'{', le32(size), le16(0x162), "''", rest});
    };
    const struct {
        Piece body;
        WT_Result result;
    } cases[] = {
        {"(UserData a -1 )", WT_Result::Corrupt_Data},
        {"(SignData 0 2000000000 AB )", WT_Result::Corrupt_Data},
        {userData(bytes({le32(-1), '}'})), WT_Result::Corrupt_Data},
        {userData(bytes({le32(0), ')'})), WT_Result::Corrupt_Data},
        {userData(le32(0x7FFF'0000), 0x7FFF'FFFF), WT_Result::End_Of_Input},
        {userData(bytes({le32(2), "AB}"})), WT_Result::Corrupt_Data},
        {"(GuidList -1)", WT_Result::Corrupt_Data},
        {"(GuidList 2000000000)", WT_Result::Corrupt_Data},
        {bytes({'{', le32(7), le16(0x168), le32(-1), '}'}), WT_Result::Corrupt_Data},
    };
    for (const auto& [body, result] : cases) {
        EXPECT_EQ(resultOfReading(body), result) << asText(body.run);
    }
}

}  // namespace
