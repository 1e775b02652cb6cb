/*
 * Checks a set of optional line settings that are written, read and merged one by one. A style
 * knows which options it holds, and sync compares these with the writer's record of the stream, so
 * that just the differences go out. Reading works the same way round: options present in the
 * stream replace those in the rendition, and the others keep their values.
 */
#include "w2d/attributes/line_style.h"

#include <limits>

#include "support/w2d_streams.h"
#include "w2d/drawables/polyline.h"

namespace {

using namespace support;
using Cap = WT_Line_Style::Cap;
using Join = WT_Line_Style::Join;

// The setters run in the reverse of the order expected in the output, so the order of the calls
// cannot be what decides it.
TEST(LineStyle, WritesItsOptionsInAFixedOrder) {
    WT_Line_Style style;
    style.set_miter_length(4);
    style.set_miter_angle(65'535);
    style.set_line_end_cap(Cap::Square);
    style.set_line_start_cap(Cap::Diamond);
    style.set_dash_end_cap(Cap::Round);
    style.set_dash_start_cap(Cap::Square);
    style.set_line_join(Join::Bevel);
    style.set_pattern_scale(2.5);
    style.set_adapt_patterns(true);

    std::string ascii = "\r\n(LineStyle";
    std::string binary = "(LineStyle";
    // In ASCII each option starts on a line of its own after a space; in binary a single space
    // parts them.
    for (const std::string option :
         {"(AdaptPatterns true)", "(LinePatternScale 2.5)", "(LineJoin bevel)",
          "(DashStartCap square)", "(DashEndCap round)", "(LineStartCap diamond)",
          "(LineEndCap square)", "(MiterAngle 65535)", "(MiterLength 4)"}) {
        ascii += " \r\n" + option;
        binary += " " + option;
    }
    expectForms(style, ascii + ")", binary + ")");
}

TEST(LineStyle, WritesOnlyWhatChanges) {
    Writer writer(Form::Binary);
    WT_Line_Style style;
    const auto synced = [&] {
        EXPECT_OK(style.sync(writer.file));
        return writer.takeText();
    };
    style.set_miter_length(6);
    // A length of 6 makes no difference to a reader, so nothing is written, but the record still
    // notes the option as held: 0x80 is the bit for the miter length.
    EXPECT_EQ(synced(), "");
    EXPECT_EQ(writer.file.current_attribute_state().line_style().presence_mask(), 0x80);
    style.set_miter_angle(15);
    EXPECT_EQ(synced(), "(LineStyle (MiterAngle 15))");
    style.set_line_join(Join::Round);
    // The length and the angle are still set in the style, but they match the record by now and
    // are not repeated.
    EXPECT_EQ(synced(), "(LineStyle (LineJoin round))");
}

TEST(LineStyle, GivesAReaderTheDefaultOfAnOptionNoLongerSet) {
    Writer writer(Form::Binary);
    WT_Line_Style& desired = writer.file.desired_attribute_state().line_style();
    std::string stream;
    const auto synced = [&] {
        EXPECT_OK(desired.sync(writer.file));
        const std::string text = writer.takeText();
        stream += text;
        return text;
    };
    desired.set_pattern_scale(2);
    desired.set_miter_angle(15);
    EXPECT_EQ(synced(), "(LineStyle (LinePatternScale 2) (MiterAngle 15))");

    // A style written by itself changes what it holds, and leaves the rest.
    WT_Line_Style join;
    join.set_line_join(Join::Round);
    EXPECT_OK(join.serialize(writer.file));
    const std::string joined = writer.takeText();
    EXPECT_EQ(joined, "(LineStyle (LineJoin round))");
    stream += joined;

    desired = WT_Line_Style();
    desired.set_miter_angle(15);
    // The scale and the join are no longer held by the desired style but are in the stream, so
    // their defaults, 0 and miter, are written out. The angle of 15 is in both and stays out.
    EXPECT_EQ(synced(), "(LineStyle (LinePatternScale 0) (LineJoin miter))");
    EXPECT_EQ(synced(), "");

    // The writer's record is what a reader of the stream holds.
    Reader reader(stream);
    ASSERT_EQ(reader.processAll(), WT_Result::End_Of_Stream_Opcode);
    const WT_Line_Style& read = reader.rendition().line_style();
    EXPECT_EQ(read.pattern_scale(), 0);
    EXPECT_EQ(read.miter_angle(), 15);
    EXPECT_TRUE(read.same_as(writer.file.current_attribute_state().line_style()));

    // With nothing due, a polyline held back stays so, free to merge with the next.
    writer.file.options().merge_drawables = true;
    ASSERT_OK(WT_Polyline({{0, 0}, {5, 5}}).serialize(writer.file));
    // The size is taken while the polyline is held back. A sync that flushed it would make the
    // stream grow.
    const std::size_t size = writer.stream.bytes.size();
    EXPECT_OK(desired.sync(writer.file));
    EXPECT_EQ(writer.stream.bytes.size(), size);
}

TEST(LineStyle, PassesOverUnknownOptions) {
    // The binary block has a size of 4: two bytes of opcode, the ")" and the "}". It must be
    // skipped by that size, since its ")" would otherwise close the LineStyle too early.
    expectReads<WT_Line_Style>(bytes({"(LineStyle (LineJoin round)(FillPatternScale 2) word {",
                                      le32(4), le16(0x200), ")}(MiterLength 4 more) )"}),
                               [](const WT_Line_Style& read) {
                                   EXPECT_EQ(read.line_join(), Join::Round);
                                   EXPECT_EQ(read.miter_length(), 4);
                                   // 0x90 is 0x80 for the miter length and 0x10 for the join, so
                                   // the options passed over leave no bit behind.
                                   EXPECT_EQ(read.presence_mask(), 0x90);
                               });
}

TEST(LineStyle, IsMergedIntoTheRendition) {
    // The empty LineStyle changes nothing, and the last one turns off the adapting alone, so the
    // round cap survives all three. TRUE and 0 are accepted as flags.
    Reader reader(
        "(LineStyle (AdaptPatterns TRUE)(DashEndCap round))(LineStyle)"
        "(LineStyle (AdaptPatterns 0))");
    for (const bool adapt : {true, true, false}) {
        ASSERT_OK(reader.process());
        EXPECT_EQ(reader.rendition().line_style().adapt_patterns(), adapt);
        EXPECT_EQ(reader.rendition().line_style().dash_end_cap(), Cap::Round);
    }
}

TEST(LineStyle, RefusesValuesThatHaveNoForm) {
    // "miter" is a join and not a cap, and 65536 is one more than the largest angle written above.
    for (const std::string option :
         {"(AdaptPatterns yes)", "(LineJoin butt)", "(LineEndCap miter)", "(MiterAngle 65536)"}) {
        EXPECT_EQ(resultOfReading("(LineStyle " + option + ")"), WT_Result::Corrupt_Data) << option;
    }

    Writer writer(Form::Ascii);
    WT_Line_Style styles[2];
    // A cap of 4 has no name to write, and infinity has no number form. Both must fail before the
    // opening bracket goes out.
    styles[0].set_line_end_cap(Cap{4});
    styles[1].set_pattern_scale(std::numeric_limits<double>::infinity());
    for (const WT_Line_Style& style : styles) {
        EXPECT_EQ(style.serialize(writer.file), WT_Result::Not_Supported);
    }
    EXPECT_EQ(writer.takeText(), "");
}

}  // namespace
