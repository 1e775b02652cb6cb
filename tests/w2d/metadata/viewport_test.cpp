/*
 * Checks viewports, which hold a name, an optional region of contours and optional units. Output
 * is ASCII even in a binary stream, and what is written depends on the version and on the units a
 * reader already holds. Several tests therefore sync a series of viewports through one Writer and
 * replay the stream, because the state left by one object decides the form of the next.
 */
#include "w2d/metadata/viewport.h"

#include "support/w2d_streams.h"

namespace {

using namespace support;

const WT_Point32 kPoints[] = {{0, 0}, {9, 0}, {9, 9}, {1, 1}, {2, 2}};
// The counts split the five points into a contour of three and one of two.
const std::int32_t kCounts[] = {3, 2};

WT_Viewport viewportOf(const char* name, const char* units = nullptr) {
    WT_Viewport viewport(name, WT_Contour_Set(kCounts, kPoints));
    if (units) viewport.set_units(WT_Units(units));
    return viewport;
}

TEST(Viewport, IsWrittenInAsciiIntoEitherKindOfStream) {
    const std::string form =
        "\r\n(Viewport 'A b' \r\n   (Contour 2 3 2 0,0 9,0 9,9 1,1 2,2) \r\n     (Units m "
        "\r\n     \t\t((1 0 0 0)\r\n     \t\t(0 1 0 0)\r\n     \t\t(0 0 1 0)"
        "\r\n     \t\t(0 0 0 1))))";
    expectForms(viewportOf("A b", "m"), form, form, 42);
    expectForms(WT_Viewport(), "\r\n(Viewport)", "\r\n(Viewport)");
    // Without a region the name is left out as well.
    EXPECT_EQ(writtenAscii(WT_Viewport("Name", {})), "\r\n(Viewport)");
}

TEST(Viewport, TakesANumberFromTheFileEachTimeItIsRead) {
    Reader reader("(Layer 1 a)(Viewport A (Contour 1 3 0,0 9,0 9,9))(Viewport)");
    reader.next<WT_Layer>();
    const WT_Viewport first = reader.next<WT_Viewport>();
    EXPECT_EQ(first.serial(), 2);
    EXPECT_EQ(reader.next<WT_Viewport>().serial(), 3);
    // The rendition holds the viewport read last, even one with no content.
    EXPECT_EQ(reader.rendition().viewport().serial(), 3);
    EXPECT_EQ(reader.file.next_serial(), 4);

    Writer writer(Form::Ascii);
    ASSERT_OK(first.sync(writer.file));
    // Syncing carries the serial into the writer's state, whereas a viewport that was not read
    // from a file has -1.
    EXPECT_EQ(writer.file.current_attribute_state().viewport().serial(), 2);
    EXPECT_EQ(WT_Viewport().serial(), -1);
}

TEST(Viewport, HasOnlyItsFirstContourBeforeVersion42) {
    const std::string form = "\r\n(Viewport A\r\n     3 0,0 9,0 9,9)";
    // The second contour is dropped here, and the first is written as a bare count and its points.
    EXPECT_EQ(writtenAscii(viewportOf("A"), 41), form);
    expectForms(WT_Viewport("A", WT_Contour_Set(std::span(kPoints).first(3))), form, form, 41);
    EXPECT_EQ(resultOfReading("(Viewport A 0 )", 41), WT_Result::Corrupt_Data);
}

TEST(Viewport, TakesOnlyAContourSetForItsRegion) {
    const Bytes binary = bytes({0x0B, 1, 1, le16(3), le16(4)});
    // The region may be binary inside an ASCII object, and unknown operands after it are skipped,
    // nested or bare.
    expectReads<WT_Viewport>(bytes({"(Viewport A ", binary, " (Later (1)) bare)"}),
                             [](const WT_Viewport& viewport) {
                                 EXPECT_EQ(viewport.contours()->points()[0], (WT_Point32{3, 4}));
                             });
    expectReads<WT_Viewport>("(Viewport A)", [](const WT_Viewport& viewport) {
        EXPECT_EQ(viewport.name(), "A");
        EXPECT_FALSE(viewport.contours());
    });
    for (const char* region : {"P 1 0,0", "(Viewport)", "?"}) {
        EXPECT_EQ(resultOfReading(bytes({"(Viewport A ", region, ")"})), WT_Result::Corrupt_Data);
    }
}

TEST(Viewport, WritesUnitsWhenTheyDifferFromThoseThatAReaderHas) {
    WT_Viewport regionless;
    regionless.set_units(WT_Units("ft"));
    const struct {
        WT_Viewport viewport;
        bool unitsWritten;
        // C has no units, so empty ones are written to replace the m that the reader holds. The
        // viewport without a region writes no units, so the reader keeps m and the ft of E must
        // still be written. Taking ft as known after that step would leave E with the wrong units.
        const char* unitsRead;
    } steps[] = {{viewportOf("A", "m"), true, "m"}, {viewportOf("B", "m"), false, "m"},
                 {viewportOf("C"), true, ""},       {viewportOf("D", "m"), true, "m"},
                 {regionless, false, "m"},          {viewportOf("E", "ft"), true, "ft"}};

    Writer writer(Form::Binary);
    for (const auto& step : steps) EXPECT_OK(step.viewport.sync(writer.file));
    // Syncing the same viewport again must write nothing, which the end of stream right after the
    // last step confirms.
    EXPECT_OK(viewportOf("E", "ft").sync(writer.file));

    Reader reader(MemoryStream{writer.finish()}, Pace::Whole);
    for (const auto& step : steps) {
        EXPECT_EQ(reader.next<WT_Viewport>().has_units(), step.unitsWritten);
        EXPECT_EQ(reader.rendition().viewport().name(), step.viewport.name());
        EXPECT_EQ(reader.rendition().viewport().units().units_name(), step.unitsRead);
    }
    EXPECT_EQ(reader.process(), WT_Result::End_Of_Stream_Opcode);
}

TEST(Viewport, RestoresTheOptionsWhereverTheWriteFails) {
    const WT_Viewport viewport = viewportOf("A", "m");
    const std::size_t size = writtenAscii(viewport).size();
    for (std::size_t room = 0; room < size; ++room) {
        Writer writer(Form::Binary);
        // The capacity includes what the new stream already holds, so room counts just the bytes
        // of the viewport. Each value below its full size stops the write at a different byte, and
        // the binary option and the indent must be back in place after every one.
        writer.stream.capacity = writer.stream.bytes.size() + room;
        EXPECT_EQ(viewport.serialize(writer.file), WT_Result::Write_Failed);
        EXPECT_TRUE(writer.file.options().binary_output);
        EXPECT_EQ(writer.file.indent_level(), 0);
    }
}

}  // namespace
