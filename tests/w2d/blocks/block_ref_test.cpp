/*
 * Checks the block reference, an object whose format decides which fields it has. filled() gives a
 * value to the fields of every format, so a written block can be read back and compared for each
 * one in both forms. Other tests cover the exact text, the formats and values that cannot be
 * written, and how damage is told from an unknown name. The rest follow a block through the file:
 * sync begins one when its fields change, and processing one records it in the directory and the
 * renditions.
 */
#include "w2d/blocks/block_ref.h"

#include <cmath>

#include "support/w2d_streams.h"
#include "w2d/blocks/directory.h"

namespace {

using namespace support;

constexpr int kVersion = 55;

/// No field has the value that a reader starts with.
WT_BlockRef filled(WT_BlockRef::Format format) {
    WT_BlockRef block(format);
    WT_Block_Fields& f = block.fields();
    // The counter runs on through GUIDs and times, giving 1 to 6 and then 7 to 13, so a field that
    // lands in another's place shows up. The header text expected below has GUID 1 and times 7 and
    // 8 for this reason.
    std::uint32_t next = 0;
    for (WT_Guid* guid : {&f.first_guid, &f.second_guid, &f.third_guid, &f.fourth_guid,
                          &f.fifth_guid, &f.sixth_guid}) {
        *guid = WT_Guid({++next, 0, 0, {}});
    }
    for (WT_FileTime* time :
         {&f.first_file_time, &f.second_file_time, &f.third_file_time, &f.fourth_file_time,
          &f.fifth_file_time, &f.sixth_file_time, &f.seventh_file_time}) {
        *time = {++next, 0};
    }
    f.first_flag = f.second_flag = f.third_flag = f.fourth_flag = f.fifth_flag = f.sixth_flag =
        true;
    f.encryption = WT_Encryption(WT_Encryption::Reserved1);
    f.block_meaning = WT_Block_Meaning(WT_Block_Meaning::Seal);
    f.orientation = WT_Orientation(WT_Orientation::Decoupled);
    f.alignment = WT_Alignment(WT_Alignment::Align_Top);
    // A quote and a closing parenthesis would end a text or an object if the password were read
    // like other text.
    f.password = WT_Password({'\'', ')'});
    f.first_integer = -1;
    f.second_integer = -2;
    f.real_value = 0.5;
    f.first_short = -90;
    f.second_short = 300;
    f.first_real_pair = {8.5, -11};
    f.second_real_pair = {1, 2};
    f.point_pair = {{{1, -2}, {3, 4}}};
    f.integer_triple = {5, 6, 7};
    f.matrix(3, 0) = 25;
    return block;
}

TEST(BlockRef, EveryFormatHasItsSizeAndReadsBackInEveryForm) {
    // One size per format, in the order of the opcodes from 0x14F on; the directory's count serves
    // as the index. The twelfth, 9, is that of Null with opcode 0x15A: 2 for the opcode, 4 for the
    // block size, 2 flags and the '}'.
    const std::size_t sizes[] = {162, 236, 226, 242, 242, 266, 64, 64, 64, 64, 88, 9, 84, 201, 88};
    WT_Directory directory;
    for (const std::size_t size : sizes) {
        const auto format = static_cast<WT_BlockRef::Format>(0x14F + directory.count());
        const WT_BlockRef block = filled(format);
        EXPECT_OK(directory.add(block));
        // The 5 stands for the '{' and the four-byte size field, which the size does not count. An
        // entry in the directory is four bytes longer than the block in the stream.
        EXPECT_EQ(block.directory_entry_size(), size + 4 + 5);
        EXPECT_EQ(written(block, Form::Binary, kVersion).size(), size + 5);
        for (const Form form : {Form::Ascii, Form::Binary}) {
            expectReads<WT_BlockRef>(
                written(block, form, kVersion),
                [&](const WT_BlockRef& read) { EXPECT_TRUE(read == block); }, kVersion);
        }
    }

    const auto isTheSame = [&](const WT_Directory& read) {
        EXPECT_TRUE(std::ranges::equal(read, directory));
    };
    for (const Form form : {Form::Ascii, Form::Binary}) {
        expectReads<WT_Directory>(written(directory, form, kVersion), isTheSame, kVersion);
    }
}

TEST(BlockRef, WritesItsFieldsInOrder) {
    WT_BlockRef null;
    null.fields().block_size = 7;
    null.fields().second_flag = true;
    // Flags are the characters '0' and '1' in binary too, not bytes with these values.
    expectForms(null, "\r\n(BlockRef 'Null' 00000000007 0 1 )",
                bytes({'{', le32(9), le16(0x15A), le32(7), "01}"}), kVersion);

    // Integers and reals are padded with zeros to 11 characters, sign and point included: -2
    // becomes -0000000002 and 8.5 becomes 000000008.5. Short numbers and names are filled with
    // blanks instead, so the length does not depend on such values.
    EXPECT_EQ(writtenAscii(filled(EXBO_GRAPHICS_HDR), kVersion),
              "\r\n(BlockRef 'Graphics_Hdr' 00000000000 "
              " \r\n   (Guid 1 0 0 \r\n\t0000000000000000 ) "
              " \r\n   (Time 00000000007 00000000000) "
              " \r\n   (Time 00000000008 00000000000) "
              " \r\n   (Encryption 'Reserved1') 1 1 -0000000002 1 1 1 000000000.5"
              " \r\n   (Orientation 'Decoupled       ')    -90 "
              " \r\n   (Alignment 'Align_Top         ') 000000008.5 -0000000011    300 "
              "00000000001 00000000002 00000000001,-0000000002 00000000003,00000000004 )");
    // This format has an opcode but no fields, hence the size 3 for the opcode and the '}'.
    EXPECT_EQ(written(WT_BlockRef(EXBO_BLOCKREF_RESERVED), Form::Binary, kVersion),
              bytes({'{', le32(3), le16(0x15F), '}'}));
}

TEST(BlockRef, WritesNothingWhereItHasNoForm) {
    WT_BlockRef infinite(EXBO_PREVIEW);
    infinite.fields().matrix(0, 0) = INFINITY;
    const struct {
        WT_BlockRef block;
        int version;
        WT_Result result;
    } cases[] = {
        {WT_BlockRef(), 600, WT_Result::Not_Applicable},
        {WT_BlockRef(EXBO_BLOCKREF), kVersion, WT_Result::Not_Supported},
        {WT_BlockRef(EXBO_DIRECTORY), kVersion, WT_Result::Not_Supported},
        {infinite, kVersion, WT_Result::Not_Supported},
    };
    for (const auto& [block, version, result] : cases) {
        Writer writer(Form::Ascii, version);
        EXPECT_EQ(block.serialize(writer.file), result);
        EXPECT_EQ(writer.takeText(), "");
    }
}

TEST(BlockRef, IsSyncedOnlyWhenAFieldOfItsFormatChanges) {
    Writer writer(Form::Binary, kVersion);
    WT_BlockRef& desired = writer.file.desired_attribute_state().blockref();
    // The preamble brings the desired rendition into the stream, and each block begun that way
    // adds an entry, so the count shows whether sync wrote one.
    const auto blocksAfterSync = [&] {
        EXPECT_OK(writer.file.write_preamble());
        return writer.file.directory().count();
    };
    EXPECT_EQ(blocksAfterSync(), 0U);
    desired.set_format(EXBO_THUMBNAIL);
    EXPECT_EQ(blocksAfterSync(), 1U);
    // None of these starts a block: offset and size only describe where a block lies, and the
    // second flag is not a field of the thumbnail format.
    desired.fields().file_offset = desired.fields().block_size = 5;
    desired.fields().second_flag = true;
    EXPECT_EQ(blocksAfterSync(), 1U);
    // NaN is unequal to itself under ==. The count stays at 2 on the second sync, so the
    // comparison must treat an unchanged NaN as equal, or every sync would begin another block.
    desired.fields().matrix(1, 1) = NAN;
    EXPECT_EQ(blocksAfterSync(), 2U);
    EXPECT_EQ(blocksAfterSync(), 2U);
}

TEST(BlockRef, NeverHoldsThePendingOneOrLeavesCompressionOff) {
    Writer writer(Form::Ascii, kVersion);
    writer.file.options().set_compress_output(true);
    writer.file.desired_attribute_state().blockref().set_format(EXBO_USER);
    const WT_BlockRef block = filled(EXBO_GRAPHICS);
    EXPECT_OK(block.serialize(writer.file));
    // The output equals that of a plain writer: the pending user block is not put in front, and
    // the block itself is not compressed.
    EXPECT_EQ(writer.take(), written(block, Form::Ascii, kVersion));

    // With room for only 20 more bytes the write breaks off in the middle. Compression is off
    // while a block or a directory goes out and has to be on again after such a failure as well.
    writer.stream.capacity = writer.stream.position + 20;
    EXPECT_EQ(block.serialize(writer.file), WT_Result::Write_Failed);
    EXPECT_EQ(writer.file.directory().serialize(writer.file), WT_Result::Write_Failed);
    EXPECT_TRUE(writer.file.options().compress_output);
}

TEST(BlockRef, EntersTheDirectoryAndBothRenditionsUnlessItIsSkipped) {
    const WT_BlockRef block = filled(EXBO_USER);
    const Bytes one = written(block, Form::Binary, kVersion);
    Reader reader(bytes({one, one}), kVersion);
    // Getting an object without processing it leaves the directory and the desired rendition
    // untouched.
    EXPECT_OK(reader.file.get_next_object());
    EXPECT_OK(reader.file.get_next_object());
    EXPECT_TRUE(reader.file.directory().is_empty());
    EXPECT_TRUE(reader.file.desired_attribute_state().blockref() == WT_BlockRef());

    EXPECT_OK(reader.process());
    EXPECT_EQ(reader.file.directory().count(), 1U);
    EXPECT_TRUE(reader.file.desired_attribute_state().blockref() == block);
    EXPECT_TRUE(reader.rendition().blockref() == block);
}

TEST(BlockRef, PassesOverAnUnknownNameButNotOverDamage) {
    std::string noBlank = writtenAscii(filled(EXBO_GRAPHICS_HDR), kVersion);
    // The blank after 8.5 becomes a tab. The reader expects a blank at this place and takes other
    // white space for damage.
    noBlank[noBlank.find("8.5 ") + 3] = '\t';
    const struct {
        Piece body;
        WT_Result result;
    } cases[] = {
        {"(BlockRef 'Later' 12 (Guid x))", WT_Result::End_Of_Stream_Opcode},
        {"(BlockRef 'Null' 0 7 0)", WT_Result::End_Of_Stream_Opcode},
        {"(BlockRef 'Null' 0 65536 0)", WT_Result::Corrupt_Data},
        {noBlank, WT_Result::Corrupt_Data},
        {bytes({'{', le32(9), le16(0x15A), le32(0), "00)"}), WT_Result::Corrupt_Data},
    };
    for (const auto& [body, result] : cases) {
        EXPECT_EQ(resultOfReading(body, kVersion), result) << asText(body.run);
    }
}

}  // namespace
