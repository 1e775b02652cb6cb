#include "dwf/package/utility/WeakLinkList.h"

#include <gmock/gmock.h>

#include <array>
#include <optional>

namespace DWFModel {
namespace {

using testing::ElementsAre;

struct Item : WeakLinkTarget {};

TEST(WeakLinkList, RemovesByKeyAndKeepsTheOrderOfTheRest) {
    std::array<Item, 5> items;
    auto& [a, b, c, d, e] = items;
    WeakLinkList<Item> list;
    std::array<std::size_t, 5> keys{};
    for (std::size_t i = 0; i < items.size(); ++i) keys[i] = list.add(items[i]);

    list.remove(keys[1]);
    list.remove(keys[1]);
    const std::size_t again = list.add(b);
    list.remove(keys[1]);
    EXPECT_THAT(list.targets(), ElementsAre(&a, &c, &d, &e, &b));

    // Past half of the places empty, the list drops them; the keys still count.
    list.remove(keys[3]);
    list.remove(keys[0]);
    EXPECT_EQ(list.places(), 6U);
    list.remove(keys[4]);
    EXPECT_EQ(list.places(), 2U);
    EXPECT_THAT(list.targets(), ElementsAre(&c, &b));
    // The drop starts the count of emptied places again: one of two is not past half.
    list.remove(again);
    EXPECT_EQ(list.places(), 2U);
    EXPECT_THAT(list.targets(), ElementsAre(&c));
}

TEST(WeakLinkList, StaysSmallWhileLinksComeAndGo) {
    Item kept, moving;
    WeakLinkList<Item> list;
    list.add(kept);
    for (int round = 0; round < 10'000; ++round) list.remove(list.add(moving));
    EXPECT_LE(list.places(), 3U);

    std::optional<Item> destroyed(std::in_place);
    list.add(*destroyed);
    destroyed.reset();
    EXPECT_THAT(list.targets(), ElementsAre(&kept));
}

}  // namespace
}  // namespace DWFModel
