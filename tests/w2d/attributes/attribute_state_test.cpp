/*
 * Checks how a writer brings its stream up to the desired attributes. The tests change the desired
 * state, call `sync` with a mask and compare just the bytes that this added.
 */
#include "w2d/attributes/attribute_state.h"

#include "support/w2d_streams.h"

namespace {

using namespace support;

TEST(Rendition, WritesAChangeOnceWhenItsBitIsAskedFor) {
    Writer writer(Form::Ascii);
    WT_Attribute_State& desired = writer.file.desired_attribute_state();
    const auto synced = [&](RenditionBit mask) {
        EXPECT_OK(writer.file.sync(mask));
        return writer.takeText();
    };
    // A new file already agrees with its defaults, so even a full mask writes nothing.
    EXPECT_EQ(synced(RenditionBit::All), "");

    desired.code_page() = WT_Code_Page(932);
    desired.contrast_color() = WT_Contrast_Color({4, 5, 6});
    desired.color() = WT_Color({1, 2, 3});
    // A mask without the changed bits leaves the changes pending for a later call.
    EXPECT_EQ(synced(RenditionBit::Fill), "");
    // The output follows the order of the file, not that of the assignments: the colour comes
    // first although it was set last.
    EXPECT_EQ(synced(RenditionBit::Code_Page | RenditionBit::Color),
              "\r\n(Color 1,2,3,255)\r\n(CodePage 932)");

    // Assigning the value that was already written is no change, so the contrast colour is all
    // that is left.
    desired.code_page() = WT_Code_Page(932);
    EXPECT_EQ(synced(RenditionBit::All), "\r\n(ContrastColor 4,5,6,255)");
}

TEST(Rendition, WritesChangedSettingsWhateverTheMask) {
    Writer writer(Form::Binary, 55);
    writer.file.desired_attribute_state().drawing_settings().background().set_color(
        WT_Color({9, 8, 7}));
    EXPECT_OK(writer.file.sync(RenditionBit::None));
    // The second call adds nothing, which shows that the first one settled the change.
    EXPECT_OK(writer.file.sync(RenditionBit::None));
    EXPECT_EQ(writer.takeText(), "(Background 9,8,7,255)");
}

TEST(Rendition, KeepsWhatASyncMarkedWhenALaterAttributeFails) {
    Writer writer(Form::Binary);
    WT_Attribute_State& desired = writer.file.desired_attribute_state();
    desired.dash_pattern() = WT_Dash_Pattern(4);
    ASSERT_OK(writer.file.sync(RenditionBit::All));
    EXPECT_EQ(writer.takeText(), "(DashPattern 4)");

    // The line pattern ends the dash pattern in a reader; the font after it finds no room, and the
    // code page after that is not written.
    desired.line_pattern() = WT_Line_Pattern(WT_Line_Pattern::Dotted);
    desired.font().height().set(100);
    desired.code_page() = WT_Code_Page(932);
    // Two bytes hold exactly the line pattern, 0xCC and 3, so the failure falls on the font.
    writer.stream.capacity = writer.stream.bytes.size() + 2;
    EXPECT_NE(writer.file.sync(RenditionBit::All), WT_Result::Ok);
    EXPECT_EQ(writer.take(), bytes({0xCC, 3}));

    writer.stream.capacity = MemoryStream::kUnlimited;
    // The dash pattern was not assigned again. It is written because the line pattern that got
    // through had ended it in the reader.
    EXPECT_OK(writer.file.sync(RenditionBit::All));
    EXPECT_EQ(writer.takeText(), "(DashPattern 4)");
}

}  // namespace
