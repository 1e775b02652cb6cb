/*
 * Checks block files on disk: writing them, appending to them, and finding the directory from the
 * end. The fixture opens one scratch file in different modes and looks at it in two ways.
 * outline() reads it from start to end and shows the order of blocks and lines, while
 * expectBlocks() goes through the directory and checks offsets and sizes against the stream. Each
 * change is made by a file that is then closed, since the directory is complete only after that.
 */
#include "support/scratch_directory.h"
#include "support/w2d_streams.h"
#include "w2d/blocks/directory.h"
#include "w2d/drawables/polyline.h"

namespace {

using namespace support;
using Points = std::vector<WT_Point32>;

constexpr int kVersion = 55;

// This only states a wish in the desired rendition. The block itself begins with the next output
// or, if nothing follows, on closing.
void beginBlock(WT_Stream_File& file, WT_BlockRef::Format format) {
    file.desired_attribute_state().blockref().set_format(format);
}

// The first x coordinate serves as the name of the line, since outline() prints it.
void drawLine(WT_Stream_File& file, int x) {
    EXPECT_OK(WT_Polyline(Points{{x, 1}, {x + 5, 2}}).serialize(file));
}

/// A drawing on disk, behind the default stream callbacks.
class BlockFile : public testing::Test {
protected:
    // Version, name and mode are set before the file is opened. The same file object may come
    // through here again after it was closed, to be opened in another mode.
    WT_Result open(WT_Stream_File& file, WT_File_Mode mode, int version = kVersion) const {
        file.options().set_version(version, &file);
        file.set_filename(std::u16string_view((scratch_ / kName).u16string()));
        file.set_file_mode(mode);
        return file.open();
    }

    Bytes content() const { return scratch_.read(kName); }
    void setContent(const Piece& content) const { scratch_.write(kName, content); }

    /// Reads from start to end: '[' for each block, where each line begins, '#' for a directory.
    std::string outline() const {
        std::string seen;
        WT_Stream_File file;
        file.set_polyline_callback([&](WT_Polyline& line, WT_Stream_File&) {
            seen += std::to_string(line.points().front().x) + ' ';
            return WT_Result::Ok;
        });
        WT_Result result = open(file, WT_File_Mode::Read);
        // The line callback runs inside process_next_object(), so its number is added before the
        // marks below are considered. The loop ends at the first result other than Ok, which must
        // be the regular end of the stream.
        while (result == WT_Result::Ok && (result = file.process_next_object()) == WT_Result::Ok) {
            if (file.current_object()->object_id() == WT_BlockRef::kId) seen += '[';
            if (file.current_object()->object_id() == WT_Directory::kId) seen += '#';
        }
        EXPECT_EQ(result, WT_Result::End_Of_Stream_Opcode);
        return seen;
    }

    /// The blocks must fill the stream from header to directory, and each must know its own size.
    void expectBlocks(std::size_t count) const {
        WT_Stream_File file;
        ASSERT_OK(open(file, WT_File_Mode::Block_Read));
        // The loop below runs over a copy, so nothing that process_next_object() does to the
        // file's own directory can disturb it.
        const WT_Directory directory = file.directory();
        ASSERT_EQ(directory.count(), count);

        // The header "(DWF V00.55)" is 12 bytes long, so the first block begins there.
        std::uint32_t offset = 12;
        for (const WT_BlockRef& entry : directory) {
            EXPECT_EQ(entry.file_offset(), offset);
            std::int64_t moved = 0;
            // seek_raw() moves relative to the current position. Going to the directory first
            // gives every round the same starting point, and the distance to a block is then
            // negative: from a directory at 500 to a block at 12 it is -488.
            ASSERT_OK(file.seek_to_directory());
            ASSERT_OK(file.seek_raw(std::int64_t{offset} - directory.file_offset(), moved));
            ASSERT_OK(file.process_next_object());
            const WT_BlockRef& inStream = file.current_attribute_state().blockref();
            EXPECT_TRUE(inStream == entry);
            EXPECT_EQ(inStream.block_size(), entry.block_size());
            offset += entry.block_size();
        }
        // Together with the check at the top of the loop this leaves no gap and no overlap: each
        // block ends where the next begins, and the last one ends at the directory.
        EXPECT_EQ(offset, directory.file_offset());
    }

private:
    static constexpr const char* kName = "plan.dwf";
    ScratchDirectory scratch_;
};

TEST_F(BlockFile, HasTheRightSizesAfterWritingAndAfterAppending) {
    for (const auto& [binary, compressed] :
         {std::pair{false, false}, {false, true}, {true, false}, {true, true}}) {
        SCOPED_TRACE(testing::Message() << "binary " << binary << ", compressed " << compressed);
        WT_Stream_File file;
        file.options().set_binary_output(binary);
        file.options().set_compress_output(compressed);
        ASSERT_OK(open(file, WT_File_Mode::Block_Write));
        beginBlock(file, EXBO_GRAPHICS_HDR);
        drawLine(file, 100);
        beginBlock(file, EXBO_GRAPHICS);
        drawLine(file, 200);
        // The line is still held back when the next block is asked for.
        beginBlock(file, EXBO_OVERLAY);
        ASSERT_OK(file.close());
        EXPECT_EQ(outline(), "[100 [200 [#");
        expectBlocks(3);

        WT_Stream_File appender;
        // The opposite form is asked for on purpose. Opening for append must replace it with the
        // form that the file already has.
        appender.options().set_binary_output(!binary);
        appender.options().set_compress_output(compressed);
        ASSERT_OK(open(appender, WT_File_Mode::Append));
        EXPECT_EQ(appender.options().binary_output, binary);
        // No block is asked for, so the line continues the last one, the overlay block that was
        // empty until now. The size of that block in the stream and in the directory has to grow
        // with it.
        drawLine(appender, 300);
        beginBlock(appender, EXBO_REDLINE);
        drawLine(appender, 400);
        ASSERT_OK(appender.close());
        EXPECT_EQ(outline(), "[100 [200 [300 [400 #");
        expectBlocks(4);

        // Opening for append and closing without drawing must give back the same bytes, directory
        // and trailer included.
        const Bytes before = content();
        ASSERT_OK(open(appender, WT_File_Mode::Append));
        ASSERT_OK(appender.close());
        EXPECT_EQ(content(), before);
    }
}

TEST_F(BlockFile, StaysWholeWhenTheFormChangesAndTheEndGetsShorter) {
    WT_Stream_File file;
    ASSERT_OK(open(file, WT_File_Mode::Write));
    beginBlock(file, EXBO_GLOBAL);
    drawLine(file, 100);
    // Forces the held-back line out before the form changes, so that only the end of the file is
    // written as text.
    EXPECT_OK(file.dump_delayed_drawable());
    file.options().set_binary_output(false);
    ASSERT_OK(file.close());
    expectBlocks(1);

    const std::size_t size = content().size();
    ASSERT_OK(open(file, WT_File_Mode::Append));
    // The new end is binary and shorter than the old text, even with the added line. The file
    // keeps its length all the same, and the directory must still be found from its end.
    file.options().set_binary_output(true);
    drawLine(file, 200);
    ASSERT_OK(file.close());
    EXPECT_EQ(content().size(), size);
    EXPECT_EQ(outline(), "[100 200 #");
    expectBlocks(1);
}

TEST_F(BlockFile, IsFoundBehindEachKindOfTrailer) {
    const std::string ascii = "\r\n(Directory 00000000000  00000000012)";
    const Bytes binary = bytes({'{', le32(11), le16(0x160), le32(0), le32(12), '}'});
    // Each distance runs from the end of the file back to the directory's offset. In text that is
    // "00000000012)" with 12 characters, then 2 + 10 + 2 for the trailer and its line ends, 26 in
    // all. Doubled carriage returns add 2, and the binary offset with its '}' takes 5 instead of
    // 12.
    const std::pair<Bytes, int> cases[] = {
        {bytes({ascii, "\r\n(EndOfDWF)\r\n"}), 26},
        {bytes({ascii, "\r\r\n(EndOfDWF)\r\r\n"}), 28},
        {bytes({binary, "(EndOfDWF)\r\n"}), 17},
    };
    for (const auto& [ending, expected] : cases) {
        setContent(bytes({"(DWF V00.55)", ending}));
        WT_Stream_File file;
        ASSERT_OK(open(file, WT_File_Mode::Block_Read));
        bool isBinary = false;
        std::int64_t distance = 0;
        EXPECT_OK(file.find_directory_pointer(isBinary, distance));
        EXPECT_EQ(distance, expected);
        EXPECT_EQ(isBinary, ending.front() == '{');
        EXPECT_OK(file.process_next_object());
        EXPECT_EQ(file.current_object()->object_id(), WT_Directory::kId);
    }

    // The file still holds the last case with its 00.55 header, so it is the version 54 set in the
    // options that makes both modes fail.
    for (const WT_File_Mode mode : {WT_File_Mode::Block_Read, WT_File_Mode::Append}) {
        WT_Stream_File file;
        EXPECT_EQ(open(file, mode, 54), WT_Result::Open_Failed);
    }
}

TEST_F(BlockFile, IsLeftAsItWasWhenItCannotBeAppendedTo) {
    // Most of these end like a block file and fail only on a closer look: offset 12 leads to a
    // title, the trailer is followed by more text, offset 0 is not where the directory lies, or an
    // entry names a block that the stream lacks. In the one with the Time object, the offset 26 is
    // right (12 + 14), but what precedes the directory is damaged.
    const char* const bodies[] = {
        "(Title 'no directory' 00000000012)\r\n(EndOfDWF)\r\n",
        "(Directory 00000000000  00000000012)\r\n(EndOfDWF)\r\n(EndOfDWF)",
        "(Directory 00000000000  00000000000)\r\n(EndOfDWF)\r\n",
        "(Directory 1 (BlockRef Null 0 9 0 0) 00000000012)\r\n(EndOfDWF)\r\n",
        "(Time damaged)(Directory 00000000000  00000000026)\r\n(EndOfDWF)\r\n",
        "(Title 'cut sh",
    };
    for (const char* body : bodies) {
        const Bytes before = bytes({"(DWF V00.55)", body});
        setContent(before);
        WT_Stream_File file;
        EXPECT_NE(open(file, WT_File_Mode::Append), WT_Result::Ok) << body;
        // Closing after a failed open must succeed and must not write a directory or trailer.
        EXPECT_OK(file.close());
        EXPECT_EQ(content(), before) << body;
    }
}

}  // namespace
