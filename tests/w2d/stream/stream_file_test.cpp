#include "w2d/stream/stream_file.h"

#include "support/full_disk.h"
#include "support/scratch_directory.h"
#include "support/w2d_streams.h"

namespace {

using namespace support;

WT_Result resultOfHeader(const char* header) {
    MemoryStream stream{bytes({header})};
    WT_Stream_File file;
    EXPECT_OK(stream.open(file, WT_File_Mode::Read));
    return file.process_next_object();
}

WT_Result open(WT_Stream_File& file, const std::filesystem::path& path, WT_File_Mode mode) {
    file.set_filename(path.u16string().c_str());
    file.set_file_mode(mode);
    return file.open();
}

TEST(StreamFile, WritesTheHeaderAndTrailerOfItsTargetVersion) {
    EXPECT_EQ(asText(Writer(Form::Binary).finish()), "(W2D V06.01)(EndOfDWF)\r\n");
    EXPECT_EQ(asText(Writer(Form::Ascii, 1234).finish()), "(W2D V12.34)\r\n(EndOfDWF)\r\n");
    EXPECT_EQ(asText(Writer(Form::Binary, 54).finish()), "(DWF V00.54)(EndOfDWF)\r\n");
}

TEST(StreamFile, ChecksTheHeader) {
    EXPECT_OK(resultOfHeader("(DWF V05.99)"));
    EXPECT_OK(resultOfHeader("(W2D V06.01)"));
    EXPECT_EQ(resultOfHeader("(DWF V06.00)"), WT_Result::Package_Header);
    for (const char* header : {"(DWF v00.55)", "(DWF V0A.55)", "(DWF V00,55)", "(DWF V00.55 "}) {
        EXPECT_EQ(resultOfHeader(header), WT_Result::Not_W2D_Stream) << header;
    }
}

TEST(StreamFile, WritesAndReadsARealFileAndCanBeOpenedAgain) {
    const ScratchDirectory directory;
    const auto path = directory / u"pl\u00E4ne\u4E2D.w2d";
    WT_Stream_File file;
    EXPECT_OK(file.close());
    EXPECT_EQ(open(file, path, WT_File_Mode::Read), WT_Result::Open_Failed);

    file.options().set_compress_output(true);
    ASSERT_OK(open(file, path, WT_File_Mode::Write));
    EXPECT_OK(WT_Code_Page(932).serialize(file));
    EXPECT_EQ(file.open(), WT_Result::Already_Open);
    EXPECT_OK(file.close());
    EXPECT_TRUE(file.options().compress_output);

    for (int pass = 0; pass < 2; ++pass) {
        ASSERT_OK(open(file, path, WT_File_Mode::Read));
        EXPECT_EQ(file.current_attribute_state().code_page(), WT_Code_Page());
        WT_Result result;
        while (result == WT_Result::Ok) result = file.process_next_object();
        EXPECT_EQ(result, WT_Result::End_Of_Stream_Opcode);
        EXPECT_EQ(file.current_attribute_state().code_page(), WT_Code_Page(932));
        EXPECT_OK(file.close());
    }

    // That the last stream began "(W2D V" does not let a package through.
    ASSERT_OK(open(file, directory.write("package", "(DWF V06.00)"), WT_File_Mode::Read));
    EXPECT_EQ(file.process_next_object(), WT_Result::Package_Header);
}

TEST(StreamFile, ReportsBytesThatNeverReachedTheDisk) {
    const auto unavailable = withAFullDisk([](const std::filesystem::path& full) {
        WT_Stream_File file;
        ASSERT_OK(open(file, full, WT_File_Mode::Write));
        EXPECT_EQ(file.close(), WT_Result::Write_Failed);
        EXPECT_EQ(file.file_mode(), WT_File_Mode::Closed);
    });
    if (unavailable) GTEST_SKIP() << *unavailable;
}

TEST(StreamFile, BlockModesNeedAVersionWithBlocks) {
    MemoryStream stream;
    WT_Stream_File file;
    EXPECT_THROW(file.set_file_mode(WT_File_Mode::Append), WT_Result::Enum);

    file.options().set_version(54);
    ASSERT_OK(stream.open(file, WT_File_Mode::Block_Write));
    EXPECT_EQ(file.close(), WT_Result::Close_Refused);
    file.options().set_version(601);
    EXPECT_OK(file.close());
}

TEST(StreamFile, DefaultCallbacksNeverTakeTheCallersHandleForAFile) {
    Reader reader("");
    std::int64_t position = 0;
    EXPECT_EQ(WT_Stream_Callbacks::default_tell(reader.file, position), WT_Result::Not_Open);
    EXPECT_EQ(WT_Stream_Callbacks::default_end_seek(reader.file), WT_Result::Not_Open);
}

TEST(StreamFile, ACallbackStandsInPlaceOfTheDefault) {
    Reader reader("(CodePage 1)(CodePage 2)");
    reader.file.set_callback<WT_Code_Page>([](WT_Code_Page& page, WT_Stream_File&) {
        return page.code_page() == 1 ? WT_Result::Not_Applicable : WT_Result::Ok;
    });
    EXPECT_EQ(reader.process(), WT_Result::Not_Applicable);
    EXPECT_EQ(reader.rendition().code_page(), WT_Code_Page());

    reader.file.set_callback<WT_Code_Page>(nullptr);
    EXPECT_OK(reader.process());
    EXPECT_EQ(reader.rendition().code_page(), WT_Code_Page(2));
}

TEST(StreamFile, PassesOverAnObjectThatWasHalfRead) {
    Reader reader("(Color 10,20,30,40)(CodePage 7)", WT_Version::kDefault, Pace::Trickle);
    while (reader.stream.position < 24)
        EXPECT_EQ(reader.file.process_next_object(), WT_Result::Partial_Read);
    EXPECT_OK(reader.retry([&] { return reader.file.get_next_object(); }));
    EXPECT_EQ(reader.next<WT_Code_Page>().code_page(), 7);
}

TEST(StreamFile, GoesOnAfterABinaryObjectWhereItsSizeEnds) {
    const Bytes bodies[] = {
        // The size holds the count and one byte of the three colours that the count announces.
        bytes({'{', le32(5), le16(0x0001), 3, 'x', '}', "(CodePage 7)"}),
        // The one GUID of a list claims 12 bytes more than the list holds.
        bytes({'{', le32(31), le16(0x0168), le32(1), '{', le32(31), le16(0x014A), Bytes(16, 0), '}',
               '}', "(CodePage 7)"}),
    };
    for (const Bytes& body : bodies) {
        SCOPED_TRACE(asText(body));
        for (const Pace pace : kPaces) {
            Reader reader(body, WT_Version::kDefault, pace);
            EXPECT_EQ(reader.process(), WT_Result::Corrupt_Data);
            EXPECT_EQ(reader.next<WT_Code_Page>().code_page(), 7);

            Reader skipper(body, WT_Version::kDefault, pace);
            const auto getNext = [&] { return skipper.file.get_next_object(); };
            EXPECT_OK(skipper.retry(getNext));
            // Passing over the object may find it corrupt too; either way the next call goes on.
            const WT_Result skipped = skipper.retry(getNext);
            if (skipped == WT_Result::Corrupt_Data) {
                EXPECT_OK(skipper.retry(getNext));
            } else {
                EXPECT_OK(skipped);
            }
            EXPECT_EQ(skipper.next<WT_Code_Page>().code_page(), 7);
        }
    }
}

TEST(StreamFile, GoesOnWithABinaryObjectOnceTheRestOfItArrives) {
    const Bytes map = bytes({'{', le32(16), le16(0x0001), 3, le32(1), le32(2), le32(3), '}'});
    constexpr std::size_t kCut = 9;
    Reader reader(MemoryStream{bytes({"(W2D V06.01)", Bytes(map.begin(), map.begin() + kCut)})},
                  Pace::Whole);
    EXPECT_EQ(reader.process(), WT_Result::End_Of_Input);

    const Bytes rest = bytes({Bytes(map.begin() + kCut, map.end()), "(CodePage 7)(EndOfDWF)"});
    reader.stream.bytes.insert(reader.stream.bytes.end(), rest.begin(), rest.end());
    EXPECT_EQ(reader.next<WT_Color_Map>().size(), 3);
    EXPECT_EQ(reader.next<WT_Code_Page>().code_page(), 7);
}

}  // namespace
