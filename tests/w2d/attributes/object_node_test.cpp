/*
 * Checks how object nodes are numbered, named and looked up. Binary streams hold a number in full
 * or as a step from the one before, so writer and reader must agree on the last number in the
 * stream. The names go to a list kept by the file, which is searched by number or by name.
 */
#include "w2d/attributes/object_node.h"

#include <limits>

#include "support/w2d_streams.h"

namespace {

using namespace support;

// Collects the number held after each object until process returns something other than Ok, which
// ends the loop at the end of the stream and on an error alike.
std::vector<std::int32_t> numbersRead(const Piece& body, Pace pace = Pace::Whole) {
    Reader reader(body, WT_Version::kDefault, pace);
    std::vector<std::int32_t> numbers;
    while (reader.process() == WT_Result::Ok) {
        numbers.push_back(reader.rendition().object_node().node_num());
    }
    return numbers;
}

TEST(ObjectNode, IsWrittenAsAStepFromTheLast) {
    // From 5 to 6 is the one-byte step 0x0E; to 40'006 is too far for 16 bits and goes out in
    // full; 3 to 1 is a step of -2. 32'767 still goes out as a step, but the -32'768 back to 0
    // does not, and neither does the last one, from -1 to 0.
    const std::vector<std::int32_t> numbers{5, 6, 40'006, 2, 3, 1, 32'768, 0, -1, 0};
    const Bytes expected =
        bytes({'N', le32(5), 0x0E, 'N', le32(40'006), 'N', le32(2), 0x0E, 'n', le16(-2), 'n',
               le16(32'767), 'N', le32(0), 'n', le16(-1), 'N', le32(0)});
    Writer writer(Form::Binary);
    for (const std::int32_t number : numbers) {
        writer.file.desired_attribute_state().object_node() = WT_Object_Node(writer.file, number);
        EXPECT_OK(writer.file.sync(RenditionBit::Object_Node));
    }
    EXPECT_EQ(writer.take(), expected);
    for (const Pace pace : kPaces) EXPECT_EQ(numbersRead(expected, pace), numbers);

    for (const Bytes& form : {bytes({0x0E}), bytes({'N', le32(5)}), bytes({'n', le16(5)})}) {
        expectSkips(form);
    }
}

TEST(ObjectNode, TakesNoStepFromANumberThatTheStreamHasLeft) {
    Writer writer(Form::Binary);
    WT_Object_Node node(writer.file, 5);
    EXPECT_OK(node.serialize(writer.file));
    EXPECT_OK(WT_Object_Node(writer.file, 100).serialize(writer.file));
    // 6 is one more than the 5 written first, but the stream stands at 100 by now, so a step of
    // one would be read as 101.
    node = WT_Object_Node(writer.file, 6);
    EXPECT_OK(node.serialize(writer.file));
    EXPECT_EQ(writer.take(), bytes({'N', le32(5), 'N', le32(100), 'N', le32(6)}));
}

TEST(ObjectNode, StepsWrapAround) {
    using Limits = std::numeric_limits<std::int32_t>;
    // One step up from the largest number gives the smallest, without an error.
    EXPECT_EQ(numbersRead(bytes({'N', le32(Limits::max()), 0x0E})),
              (std::vector{Limits::max(), Limits::min()}));
}

TEST(ObjectNode, IsNamedOnceAndOnlyFrom0600) {
    // At 600 the second write leaves out the name, which the stream already has. At 55 nothing is
    // written, and the result is still Ok.
    for (const auto& [version, text] :
         {std::pair{600, "\r\n(Node 7 Door)\r\n(Node 7)"}, std::pair{55, ""}}) {
        Writer writer(Form::Ascii, version);
        const WT_Object_Node node(writer.file, 7, "Door");
        EXPECT_OK(node.serialize(writer.file));
        EXPECT_OK(node.serialize(writer.file));
        EXPECT_EQ(writer.takeText(), text);
    }
    expectReads<WT_Object_Node>("(Node 7 Door)", [](const WT_Object_Node& read) {
        EXPECT_EQ(read.node_num(), 7);
        EXPECT_EQ(read.node_name().ascii(), "Door");
    });
}

TEST(ObjectNodeList, FindsTheLatestByNumberOrName) {
    Reader reader("(Node 9 Door)(Node 2 Wall)(Node 4 Wall)(Node 9)");
    // The list is taken by reference before reading, so the later lookups see what the reader has
    // added since.
    const WT_Object_Node_List& nodes = reader.file.object_node_list();
    EXPECT_EQ(nodes.largest_number(), std::nullopt);
    EXPECT_EQ(reader.processAll(), WT_Result::End_Of_Stream_Opcode);

    EXPECT_EQ(nodes.largest_number(), 9);
    // The second node 9 has no name and is the latest under that number, while a search for "Door"
    // still finds the first.
    EXPECT_TRUE(nodes.find(9)->node_name().is_empty());
    EXPECT_EQ(nodes.find("Door")->node_num(), 9);
    EXPECT_EQ(nodes.find("Wall")->node_num(), 4);
    EXPECT_EQ(nodes.find(""), nullptr);
}

}  // namespace
