/*
 * Exercises the layers of a drawing: their names, ids, objects and removal. Objects join the layer
 * that is current when they are added, and adding a layer makes it current. Objects and layers are
 * numbered from 1 as they are added, which the expected ids rely on.
 */
#include <string>

#include <gtest/gtest.h>

#include "support/drawing.h"

namespace {

using namespace support;

std::u16string nameAt(Drawing& drawing, int index) {
    LayerHandle layer;
    LayerDesc desc;
    succeed(vkGetLayer(&drawing, index, &layer));
    succeed(vkDescribeLayer(&drawing, &layer, &desc));
    return desc.name;
}

TEST(Layers, ANameThatExistsGivesItsLayer) {
    Drawing drawing(u"Walls");
    const LayerHandle doors = drawing.addLayer(u"Doors");
    // Case matters: this makes a third layer beside Walls and Doors. Asking for Doors again
    // reports LayerExists, yet still fills in the handle of the existing layer.
    drawing.addLayer(u"doors");

    const LayerDesc again = {sizeof again, u"Doors", 1, {}};
    LayerHandle layer = {};
    EXPECT_EQ(vkCreateLayer(&drawing, &again, &layer, 0), HostResult::LayerExists);
    EXPECT_EQ(layer.id, doors.id);
    EXPECT_EQ(vkLayerCount(&drawing), 3);
}

TEST(Layers, ANameWithoutItsNulIsCut) {
    Drawing drawing(std::u16string(64, u'x'));
    EXPECT_EQ(nameAt(drawing, 0), std::u16string(63, u'x'));
}

TEST(Layers, EnumerateTheirOwnObjectsInOrder) {
    Drawing drawing;
    const LayerHandle layers[] = {drawing.addLayer(u"A"), drawing.addLayer(u"B")};
    // Objects 1, 3 and 4 go to A, 2 and 5 to B. Ids are joined without separators, which is clear
    // while they have one digit.
    for (const int layer : {0, 1, 0, 0, 1}) {
        succeed(vkSetCurrentLayer(&drawing, &layers[layer]));
        drawing.addArc(at(0, 0), 1, 0, 90);
    }
    const auto ids = [&](const LayerHandle* layer) {
        std::string text;
        for (const ObjectHandle object : drawing.objects(layer)) text += std::to_string(object.id);
        return text;
    };
    EXPECT_EQ(ids(&layers[0]), "134");
    EXPECT_EQ(ids(&layers[1]), "25");
    EXPECT_EQ(ids(nullptr), "12345");

    int calls = 0;
    const ObjectCallback stop = [](VectorHandle*, const ObjectHandle*, void* count) {
        // A result other than Success ends the enumeration and is handed to its caller, so two of
        // the five objects are visited.
        return ++*static_cast<int*>(count) == 2 ? HostResult::Corrupt : HostResult::Success;
    };
    EXPECT_EQ(vkEnumObjects(&drawing, stop, &calls, 0), HostResult::Corrupt);
    EXPECT_EQ(calls, 2);
}

TEST(Layers, DeletingOneTakesItsObjectsAndFreesItsName) {
    Drawing drawing(u"Kept");
    drawing.addEllipse(at(0, 0), 1, 1);
    const LayerHandle doomed = drawing.addLayer(u"Doomed");
    const ObjectHandle lost = drawing.addEllipse(at(0, 0), 9, 9);
    // Element 2 is the right edge: 9 from the doomed ellipse, and 1 once that is gone.
    EXPECT_EQ(drawing.extents()[2], 9);

    succeed(vkDeleteLayer(&drawing, &doomed));
    EXPECT_EQ(drawing.objects().size(), 1U);
    EXPECT_EQ(drawing.extents()[2], 1);
    EXPECT_THROW(GotData(drawing, lost), HostResult);
    // The deleted layer was the current one, and the remaining layer does not take its place.
    EXPECT_THROW(drawing.addEllipse(at(0, 0), 1, 1), HostResult) << "no layer is current";
    EXPECT_EQ(vkSetCurrentLayer(&drawing, &doomed), HostResult::NoSuchLayer);

    // The name is free again but the id is not reused, so an old handle cannot reach the new
    // layer.
    EXPECT_NE(drawing.addLayer(u"Doomed").id, doomed.id);
    EXPECT_EQ(nameAt(drawing, 1), u"Doomed");
    EXPECT_EQ(vkLayerCount(&drawing), 2);
}

TEST(Layers, GoBeyondSixteenBits) {
    Drawing drawing;
    LayerHandle last = {};
    for (int i = 0; i < 66'000; ++i) {
        // Adding 1 keeps both characters from being NUL, which would cut the name and make it
        // equal to another. The count passes 65,535, the largest 16-bit number.
        last = drawing.addLayer(std::u16string{char16_t(1 + i / 256), char16_t(1 + i % 256)});
    }
    EXPECT_EQ(GotData(drawing, drawing.addEllipse(at(0, 0), 1, 1))->header.layer.id, last.id);
    EXPECT_EQ(last.id, 66'000U);
}

}  // namespace
