/*
 * Checks the directory that closes a stream: the blocks it lists, the offsets it records and the
 * versions that have one. Closing a Writer produces it from the blocks written so far, and reading
 * one replaces the blocks gathered on the way.
 */
#include "w2d/blocks/directory.h"

#include "support/w2d_streams.h"

namespace {

using namespace support;

Bytes closedStream(Form form, bool withBlock) {
    Writer writer(form, 55);
    writer.file.desired_attribute_state().blockref().fields().first_flag = withBlock;
    return writer.finish();
}

TEST(Directory, ListsTheBlocksAndEndsWithItsOwnOffset) {
    // The header takes 12 bytes, so an empty directory records offset 12. The block below adds 36
    // bytes, line break included, which puts the directory at 48.
    EXPECT_EQ(asText(closedStream(Form::Ascii, false)),
              "(DWF V00.55)\r\n(Directory 00000000000  00000000012)\r\n(EndOfDWF)\r\n");
    EXPECT_EQ(asText(closedStream(Form::Ascii, true)),
              "(DWF V00.55)\r\n(BlockRef 'Null' 00000000036 1 0 )\r\n(Directory 00000000001 "
              "\r\n(BlockRef 'Null' 00000000012 00000000036 1 0 ) 00000000048)\r\n(EndOfDWF)\r\n");

    EXPECT_EQ(closedStream(Form::Binary, false), bytes({"(DWF V00.55){", le32(11), le16(0x160),
                                                        le32(0), le32(12), "}(EndOfDWF)\r\n"}));
    // The block is 1 + 4 + 9 = 14 bytes long and states that size. Its entry in the directory puts
    // the offset 12 in front of the size, which makes it 18 bytes, and the directory starts at 12
    // + 14 = 26.
    const Bytes block = bytes({'{', le32(9), le16(0x15A), le32(14), "10}"});
    const Bytes entry = bytes({'{', le32(13), le16(0x15A), le32(12), le32(14), "10}"});
    EXPECT_EQ(closedStream(Form::Binary, true),
              bytes({"(DWF V00.55)", block, '{', le32(11 + 18), le16(0x160), le32(1), entry,
                     le32(26), "}(EndOfDWF)\r\n"}));

    Writer writer(Form::Binary, 600);
    EXPECT_EQ(WT_Directory().serialize(writer.file), WT_Result::Not_Applicable);
}

TEST(Directory, ReplacesTheBlocksThatWereRead) {
    Reader reader(
        "(BlockRef Null 1 0 0)(BlockRef Null 2 1 0)(Directory 1 (BlockRef Null 12 34 1 1) 56)", 55);
    EXPECT_EQ(reader.processAll(), WT_Result::End_Of_Stream_Opcode);
    const WT_Directory& directory = reader.file.directory();
    ASSERT_EQ(directory.count(), 1U);
    EXPECT_EQ(directory[0].file_offset(), 12U);
    EXPECT_EQ(directory[0].block_size(), 34U);
    EXPECT_EQ(directory.file_offset(), 56U);
}

TEST(Directory, RefusesDamage) {
    const auto directory = [](int count, const Piece& rest) {
        return bytes({'{', le32(11), le16(0x160), le32(count), rest});
    };
    // In turn: a wrong closing character, a negative count, and a huge count whose first entry has
    // no room for an offset.
    for (const Bytes& body :
         {directory(0, bytes({le32(12), ')'})), directory(-1, bytes({le32(12), '}'})),
          directory(0x7FFF'FFFF, bytes({'{', le32(3), le16(0x160), '}'}))}) {
        EXPECT_EQ(resultOfReading(body, 55), WT_Result::Corrupt_Data);
    }
}

}  // namespace
