/*
 * Checks overposts, which hold objects as macros do but pass each of them on for processing while
 * reading. The tests cover the operand words, the calls and state changes that contained objects
 * cause, and the writer's state before and after an overpost.
 */
#include "w2d/drawables/overpost.h"

#include "support/w2d_streams.h"
#include "w2d/drawables/group.h"
#include "w2d/drawables/polyline.h"

namespace {

using namespace support;
using Mode = WT_Overpost::Accept_Mode;

// The words must match in full and in case. "AllFitting" is not AllFit and reads as All, and both
// "false" and "0" read as true, because only "False" switches off.
TEST(Overpost, HasAModeAndTwoSwitches) {
    EXPECT_EQ(writtenAscii(WT_Overpost(Mode::AllFit, true, false)),
              "\r\n(Overpost AllFit True False )");
    const struct {
        const char* form;
        Mode mode;
        bool a, b;
    } cases[] = {
        {"(Overpost AllFit True False )", Mode::AllFit, true, false},
        {"(Overpost FirstFit False True ((Delineate)))", Mode::FirstFit, false, true},
        {"(Overpost AllFitting false 0 ( ))", Mode::All, true, true},
    };
    for (const auto& each : cases) {
        expectReads<WT_Overpost>(each.form, [&](auto& read) {
            EXPECT_EQ(read.accept_mode(), each.mode);
            EXPECT_EQ(read.switch_a(), each.a);
            EXPECT_EQ(read.switch_b(), each.b);
        });
    }
}

TEST(Overpost, ProcessesEachOfItsObjectsOnceAsItIsRead) {
    for (const Pace pace : kPaces) {
        Reader reader(
            "(Overpost All True True (L 0,0 1,1 v L 1,1 2,2))"
            "(Overpost All True True (L 0,0 1,1))",
            WT_Version::kDefault, pace);
        std::vector<bool> visible;
        reader.file.set_polyline_callback([&](WT_Polyline&, WT_Stream_File&) {
            visible.push_back(reader.rendition().visibility().visible());
            // The third call comes from the second overpost. Its failure must come out of
            // process() as the result of the whole overpost.
            return visible.size() < 3 ? WT_Result::Ok : WT_Result::Not_Supported;
        });
        EXPECT_EQ(reader.next<WT_Overpost>().count(), 3U);
        // Two entries show that neither line was processed again when reading stopped and went on.
        // The second is false because the contained v takes effect, unlike in a macro.
        EXPECT_EQ(visible, (std::vector{true, false}));
        EXPECT_EQ(reader.process(), WT_Result::Not_Supported);
    }
}

// The first line is still held for merging when the overpost starts. It must be written before the
// overpost and not be joined with the equal line inside.
TEST(Overpost, FollowsWhatIsPendingAndRestoresMergingAfterAFailure) {
    const WT_Polyline line{{0, 0}, {1, 1}};
    WT_Overpost overpost;
    overpost.add(std::make_unique<WT_Polyline>(line));

    Writer writer(Form::Ascii);
    ASSERT_OK(line.serialize(writer.file));
    ASSERT_OK(overpost.serialize(writer.file));
    EXPECT_EQ(writer.takeText(), "\r\n   L 0,0 1,1\r\n(Overpost All True True (\r\n   L 0,0 1,1))");

    // The group end has no form at this version, so writing fails. Merging, which is off inside an
    // overpost, must still be on afterwards.
    overpost.add(std::make_unique<WT_Group_End>());
    EXPECT_EQ(overpost.serialize(writer.file), WT_Result::Not_Applicable);
    EXPECT_TRUE(writer.file.options().merge_drawables);
}

}  // namespace
