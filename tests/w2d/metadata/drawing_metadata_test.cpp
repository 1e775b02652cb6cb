/*
 * Checks that a drawing's descriptive texts and times are collected while a stream is read and
 * written out again as one block. A Reader fills the metadata of its file's current attribute
 * state, and that same metadata is serialized into a Writer whose text is compared. The last test
 * follows the Creator text into a file option that reading it sets.
 */
#include "w2d/metadata/drawing_metadata.h"

#include "support/w2d_streams.h"

namespace {

using namespace support;

TEST(DrawingMetadata, KeepsWhatIsReadAndWritesItOnceInAFixedOrder) {
    const std::vector<std::string> objects = {
        "(Author 'A. Smith')",
        "(Comments b)",
        "(Creator c)",
        "(Created -1 d 'e f')",
        "(Description \"03A9\")",
        "(Modified 2 g h)",
        "(SourceFilename i.dwg)",
        "(SourceCreated 3 j '')",
        "(SourceModified 0 '' '')",
        "(Copyright '(c)')",
        "(Keywords k)",
        "(Title 'Plan 7')",
        "(Subject l)",
    };
    // Feeding the objects in reverse shows that the written order is the metadata's own and not
    // the order of reading.
    std::string backwards;
    std::string expected;
    for (const std::string& object : objects) {
        backwards.insert(0, object);
        expected += "\r\n" + object;
        expectSkips(object);
    }

    for (const Pace pace : kPaces) {
        // The text of the leading object must be gone from the output, where Comments holds only
        // b, which is read later.
        Reader reader("(Commentary replaced)" + backwards, WT_Version::kDefault, pace);
        WT_Drawing_Metadata& metadata = reader.file.current_attribute_state().drawing_metadata();
        Writer first(Form::Ascii);
        EXPECT_OK(metadata.serialize(first.file));
        EXPECT_EQ(metadata.changed(), 0U);
        EXPECT_EQ(reader.processAll(), WT_Result::End_Of_Stream_Opcode);
        // The mask has thirteen bits set, as many as there are objects in the list.
        EXPECT_EQ(metadata.changed(), 0x79FFU);

        Writer writer(Form::Ascii);
        EXPECT_OK(metadata.serialize(writer.file));
        EXPECT_OK(metadata.serialize(writer.file));
        EXPECT_EQ(writer.takeText(), expected);
    }
}

TEST(DrawingMetadata, LeavesOutAnEmptyTextButNotAnEmptyTime) {
    EXPECT_EQ(writtenAscii(WT_Author()), "");
    EXPECT_EQ(asText(written(WT_Creation_Time(), Form::Binary)), "(Created 0 '' '')");
}

TEST(DrawingMetadata, ReportsAFailedWrite) {
    WT_Drawing_Metadata metadata;
    metadata.title().set_text("Plan");
    Writer writer(Form::Ascii);
    writer.stream.capacity = 0;
    EXPECT_EQ(metadata.serialize(writer.file), WT_Result::Write_Failed);
}

TEST(Creator, OfCertainReleasesTurnsUnitConversionOn) {
    const Bytes mark = {0x47, 0x65, 0x6E, 0x75, 0x69, 0x6E, 0x65, 0x20,
                        0x41, 0x75, 0x74, 0x6F, 0x43, 0x41, 0x44};
    // The mark may follow other text or stand twice in a row, and a later Creator does not turn
    // the option off again. What comes after the mark matters: a capital T or U counts but a
    // lower-case t does not. The same text in a Title has no effect.
    const struct {
        Bytes body;
        bool converts;
    } cases[] = {
        {bytes({"(Creator 'by ", mark, " 2000 (T1)')(Creator later)"}), true},
        {bytes({"(Creator '", mark, mark, " 2000i (15.05')"}), true},
        {bytes({"(Creator '", mark, " 2000 (15.0')"}), true},
        {bytes({"(Creator '", mark, " 2000i (U')"}), true},
        {bytes({"(Creator '", mark, " 2000 (t')"}), false},
        {bytes({"(Title '", mark, " 2000 (T')"}), false},
    };
    for (const auto& [body, converts] : cases) {
        Reader reader(body);
        EXPECT_EQ(reader.processAll(), WT_Result::End_Of_Stream_Opcode);
        EXPECT_EQ(reader.file.options().convert_units, converts) << body.size();
    }
}

}  // namespace
