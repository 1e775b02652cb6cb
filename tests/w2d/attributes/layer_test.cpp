/*
 * Checks the naming of layers, their equality and the list that a file keeps of them. A file
 * remembers which layers it has named, so the same object can be written differently the second
 * time.
 */
#include "w2d/attributes/layer.h"

#include "support/w2d_streams.h"

namespace {

using namespace support;

// The short binary form is 0xAC and a count. One byte holds 1 to 255; a zero byte says that 16
// bits follow, to which 256 is added, so 0xFFFF stands for 65,791. Zero, negative numbers and
// 65,792 fall outside that range and are written in full, name included.
TEST(Layer, IsNamedOnceAndThenNumbered) {
    const struct {
        Form form;
        std::int32_t number;
        Piece first;
        Piece later;
        bool namedAgain = false;
    } cases[] = {
        {Form::Ascii, 3, "\r\n(Layer 3 'A B')", "\r\n(Layer 3 )"},
        {Form::Ascii, 0, "\r\n(Layer 0 'A B')", "\r\n(Layer 0 )"},
        {Form::Binary, 3, "(Layer 3 'A B')", bytes({0xAC, 3})},
        {Form::Binary, 65'791, "(Layer 65791 'A B')", bytes({0xAC, 0, 0xFF, 0xFF})},
        // A count cannot carry these.
        {Form::Binary, 0, "(Layer 0 'A B')", "(Layer 0 'A B')", true},
        {Form::Binary, -1, "(Layer -1 'A B')", "(Layer -1 'A B')", true},
        {Form::Binary, 65'792, "(Layer 65792 'A B')", "(Layer 65792 'A B')", true},
    };
    for (const auto& each : cases) {
        Writer writer(each.form);
        const WT_Layer layer(writer.file, each.number, "A B");
        EXPECT_OK(layer.serialize(writer.file));
        EXPECT_EQ(writer.take(), each.first.run);
        EXPECT_OK(layer.serialize(writer.file));
        EXPECT_EQ(writer.take(), each.later.run);

        // The later form is read in a file that never saw the name, so the name is empty unless it
        // was written again.
        expectReads<WT_Layer>(each.later, [&](const WT_Layer& read) {
            EXPECT_EQ(read.layer_num(), each.number);
            EXPECT_EQ(read.layer_name().ascii(), each.namedAgain ? "A B" : "");
            EXPECT_TRUE(read.visible());
        });
    }
}

TEST(Layer, IsEqualOnlyToItsCopies) {
    WT_Stream_File file;
    const WT_Layer layer(file, 3, u"Walls");
    EXPECT_TRUE(layer == WT_Layer(layer));
    // The same file, number and name are not enough: a layer built separately is a different one.
    EXPECT_FALSE(layer == WT_Layer(file, 3, u"Walls"));
}

// A repeated number adds an entry and replaces none, so three reads give a count of 3.
TEST(LayerList, HoldsEveryLayerReadWithTheLatestFirst) {
    Reader reader("(Layer 3 Walls)(Layer 4 Doors)(Layer 3 Roof)");
    EXPECT_EQ(reader.processAll(), WT_Result::End_Of_Stream_Opcode);
    EXPECT_EQ(reader.rendition().layer().layer_name().ascii(), "Roof");

    const WT_Layer_List& layers = reader.file.layer_list();
    EXPECT_EQ(layers.count(), 3U);
    // Both entries with number 3 match, and the search gives the one at the front, Roof.
    EXPECT_EQ(layers.find(3), &*layers.begin());
    EXPECT_EQ(layers.find(3)->layer_name().ascii(), "Roof");
    EXPECT_EQ(layers.find(5), nullptr);

    Writer writer(Form::Ascii);
    // The list is a record of what was read and has no written form.
    EXPECT_EQ(layers.serialize(writer.file), WT_Result::Not_Supported);
}

}  // namespace
