/*
 * Checks that group objects are written only for versions before 600, and that reading them
 * selects object nodes in the rendition.
 */
#include "w2d/drawables/group.h"

#include "support/w2d_streams.h"

namespace {

using namespace support;

TEST(Group, IsWrittenOnlyBeforeVersion600) {
    EXPECT_EQ(writtenAscii(WT_Group_Begin("Door 1"), 599), "\r\n(GroupBegin 'Door 1')");
    EXPECT_EQ(writtenAscii(WT_Group_End(), 599), "\r\n(GroupEnd)");
    expectReads<WT_Group_Begin>(
        "(GroupBegin 'Door 1')", [](auto& read) { EXPECT_EQ(read.name().ascii(), "Door 1"); }, 55);
    expectSkips("(GroupEnd)", 55);

    Writer writer(Form::Ascii, 600);
    EXPECT_EQ(WT_Group_Begin("A").serialize(writer.file), WT_Result::Not_Applicable);
    EXPECT_EQ(WT_Group_End().serialize(writer.file), WT_Result::Not_Applicable);
}

// A known name gives back its node, a new name takes one more than the greatest number so far, and
// a group end returns to node 0. After nodes 7 and 2, the new name C therefore becomes 8.
TEST(Group, IsReadAsTheNodeOfItsName) {
    const struct {
        const char* body;
        std::vector<int> nodes;
    } cases[] = {
        {"(GroupBegin A)(GroupBegin B)(GroupBegin A)", {0, 1, 0}},
        {"(Node 7 A)(Node 2 B)(GroupEnd)(GroupBegin C)(GroupBegin B)(GroupEnd)",
         {7, 2, 0, 8, 2, 0}},
    };
    for (const auto& [body, nodes] : cases) {
        Reader reader(body, 55, Pace::Trickle);
        for (const int node : nodes) {
            ASSERT_OK(reader.process());
            EXPECT_EQ(reader.rendition().object_node().node_num(), node) << body;
        }
    }
    // No number is left above 2147483647, so a new name has to fail instead of overflowing.
    EXPECT_EQ(resultOfReading("(Node 2147483647 A)(GroupBegin B)", 55), WT_Result::Corrupt_Data);
}

}  // namespace
