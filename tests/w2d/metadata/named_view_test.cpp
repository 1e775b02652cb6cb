/*
 * Checks that a named view remembers having been written, so that a list can write just its new
 * members, and that its box is ordered and mapped.
 */
#include "w2d/metadata/named_view.h"

#include "support/w2d_streams.h"

namespace {

using namespace support;

TEST(NamedView, IsWrittenOnceUntilItIsCopiedOrGivenABox) {
    const std::string form = "\r\n(NamedView 1,2 3,4 'A b')";
    WT_Named_View view({{1, 2}, {3, 4}}, "A b");
    EXPECT_EQ(writtenAscii(view), form);
    EXPECT_EQ(writtenAscii(view), "");
    EXPECT_EQ(writtenAscii(WT_Named_View(view)), form);
    // The corners are given in the opposite order but come out lowest first, and setting the box
    // makes the view count as unwritten again.
    view.set_box({{3, 4}, {1, 2}});
    EXPECT_EQ(writtenAscii(view), form);

    expectReads<WT_Named_View>(form, [](const WT_Named_View& read) {
        EXPECT_TRUE(read == WT_Named_View({{1, 2}, {3, 4}}, "A b"));
    });

    Writer writer(Form::Ascii);
    EXPECT_EQ(WT_Named_View().serialize(writer.file), WT_Result::Not_Supported);
}

TEST(NamedView, IsMovedBeforeItIsScaledAndNotTurnedWhenRead) {
    Reader reader("(NamedView 1,2 3,4 A)", WT_Version::kDefault, Pace::Trickle);
    reader.file.options().apply_transform = true;
    reader.file.options().transform = {{10, 20}, 2, 0.5, 90};
    // The translation is added before scaling: (1 + 10) * 2 = 22 and (2 + 20) * 0.5 = 11. The
    // rotation of 90 is ignored.
    EXPECT_EQ(reader.next<WT_Named_View>().box(), (WT_View_Box{{22, 11}, {26, 12}}));
}

TEST(NamedViewList, WritesInOrderThoseNotYetWritten) {
    WT_Named_View_List list;
    list.add({{}, "B"});
    EXPECT_EQ(writtenAscii(list), "\r\n(NamedView 0,0 0,0 B)");
    list.add({{}, "C"});
    list.add({{}, "A"});
    EXPECT_EQ(writtenAscii(list), "\r\n(NamedView 0,0 0,0 C)\r\n(NamedView 0,0 0,0 A)");
    EXPECT_EQ(list.find("C"), &list[1]);
}

}  // namespace
