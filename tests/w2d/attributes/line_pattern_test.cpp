/*
 * Writes line patterns through a Writer and reads them through a Reader, to pin down the names and
 * ids they take and their effect on neighbouring attributes. A pattern touches the state of two
 * others: the desired line style goes out ahead of it, and the pattern ends the dash pattern both
 * in the writer's record and in the reader's rendition.
 */
#include "w2d/attributes/line_pattern.h"

#include "support/w2d_streams.h"

namespace {

using namespace support;

TEST(LinePattern, IsWrittenAsItsLongNameOrItsId) {
    expectForms(WT_Line_Pattern(WT_Line_Pattern::Decorated_Square_Fence),
                "\r\n(LinePattern Decorated_Square_Fence)", bytes({0xCC, 35}));
    expectForms(WT_Line_Pattern(WT_Line_Pattern::Unnamed), "\r\n(LinePattern '')",
                "(LinePattern '')");

    Writer writer(Form::Ascii);
    // -1 is negative and 36 is one past Decorated_Square_Fence, which goes out as 35. Both are
    // refused without a byte of output.
    for (const std::int32_t id : {-1, 36}) {
        EXPECT_EQ(WT_Line_Pattern(WT_Line_Pattern::Pattern{id}).serialize(writer.file),
                  WT_Result::Not_Supported);
    }
    EXPECT_EQ(writer.takeText(), "");
}

TEST(LinePattern, ReadsShortFormsAndTakesUnknownNamesForSolid) {
    // A trailing space alone tells 2 from 5. Lower-case "dashed" is not a known name and gives 1,
    // the id of solid, where Dashed itself is 2.
    const std::pair<std::string, int> cases[] = {
        {"'- -'", 2}, {"'- - '", 5}, {"center", 16}, {"'__    __'", 19}, {"dashed", 1},
    };
    for (const auto& each : cases) {
        expectReads<WT_Line_Pattern>("(LinePattern " + each.first + ")", [&](const auto& read) {
            EXPECT_EQ(read.pattern_id(), each.second);
        });
    }
}

TEST(LinePattern, BringsTheLineStyleWithItUnlessSolid) {
    Writer writer(Form::Binary);
    writer.file.desired_attribute_state().line_style().set_pattern_scale(2);
    EXPECT_OK(WT_Line_Pattern(WT_Line_Pattern::Solid).serialize(writer.file));
    EXPECT_OK(WT_Line_Pattern(WT_Line_Pattern::Dashed).serialize(writer.file));
    // The pending scale of 2 waits while Solid goes out and is written just before Dashed.
    EXPECT_EQ(writer.take(), bytes({0xCC, 1, "(LineStyle (LinePatternScale 2))", 0xCC, 2}));
}

TEST(LinePattern, EndsTheDashPatternForReaderAndWriterAlike) {
    Writer writer(Form::Binary);
    const WT_Dash_Pattern dashes(4);
    EXPECT_OK(dashes.sync(writer.file));
    EXPECT_OK(WT_Line_Pattern(WT_Line_Pattern::Dotted).sync(writer.file));
    // The same dash pattern has to go out again, because Dotted dropped it from the writer's
    // record.
    EXPECT_OK(dashes.sync(writer.file));
    const Bytes body = writer.take();
    EXPECT_EQ(body, bytes({"(DashPattern 4)", 0xCC, 3, "(DashPattern 4)"}));

    Reader reader(body);
    // -1 is what the reader holds after Dotted, until the second dash pattern sets 4 again.
    for (const int number : {4, -1, 4}) {
        ASSERT_OK(reader.process());
        EXPECT_EQ(reader.rendition().dash_pattern().number(), number);
    }
}

TEST(LinePattern, BringsBackTheDesiredDashPatternItEnded) {
    Writer writer(Form::Binary);
    WT_Attribute_State& desired = writer.file.desired_attribute_state();
    desired.dash_pattern() = WT_Dash_Pattern(4);
    EXPECT_OK(writer.file.sync(RenditionBit::All));
    desired.line_pattern() = WT_Line_Pattern(WT_Line_Pattern::Dotted);
    EXPECT_OK(writer.file.sync(RenditionBit::All));
    const Bytes body = writer.take();
    EXPECT_EQ(body, bytes({"(DashPattern 4)", 0xCC, 3, "(DashPattern 4)"}));

    Reader reader(body);
    EXPECT_EQ(reader.processAll(), WT_Result::End_Of_Stream_Opcode);
    EXPECT_EQ(reader.rendition().dash_pattern().number(), 4);
}

}  // namespace
