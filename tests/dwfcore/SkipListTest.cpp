#include "dwfcore/SkipList.h"

#include <map>
#include <random>
#include <set>
#include <thread>
#include <vector>

#include <gmock/gmock.h>

#include "dwfcore/SortedList.h"
#include "support/engine_failure.h"

namespace DWFCore {
namespace {

using support::failureOf;
using testing::ElementsAre;
using testing::IsEmpty;

template <class Entries>
std::vector<int> valuesOf(const Entries& entries) {
    std::vector<int> values;
    for (const auto& [key, value] : entries) values.push_back(value);
    return values;
}

TEST(SkipList, AgreesWithAStandardMapOverRandomOperations) {
    std::mt19937 random(4);
    DWFStringKeySkipList<int> list;
    std::map<std::u16string, int> model;

    for (int step = 0; step < 120'000; ++step) {
        // Rounds of few keys keep crossing the size at which a list gets its header.
        const unsigned keys = step / 2000 % 2 == 0 ? 14 : 1500;
        const std::u16string key(DWFString::FormatInteger(std::int64_t(random() % keys)));
        const bool present = model.contains(key);
        switch (random() % 4) {
            case 0:
                ASSERT_EQ(list.insert(key, step, true), !present);
                model[key] = step;
                break;
            case 1:
                ASSERT_EQ(list.insert(key, step, false), !present);
                model.emplace(key, step);
                break;
            case 2: ASSERT_EQ(list.erase(key), model.erase(key) == 1); break;
            default: ASSERT_EQ(list.lookup(key), present ? model[key] : 0);
        }
        ASSERT_EQ(list.size(), model.size());
        if (step % 2000 == 1999) {
            ASSERT_EQ(valuesOf(list), valuesOf(model));
            list.clear();
            model.clear();
        }
    }
}

TEST(SkipList, OrdersTextByUnsignedCodeUnits) {
    const char16_t* const ascending[] = {u"", u"Z", u"a", u"a ", u"ab", u"abc", u"é", u"\uFFFD"};
    DWFStringKeySkipList<int> copied;
    DWFWCharKeySkipList<int> borrowed;
    for (const int index : {5, 2, 7, 0, 3, 6, 1, 4}) {
        copied.insert(ascending[index], index);
        borrowed.insert(ascending[index], index);
    }
    EXPECT_THAT(valuesOf(copied), ElementsAre(0, 1, 2, 3, 4, 5, 6, 7));
    EXPECT_THAT(valuesOf(borrowed), ElementsAre(0, 1, 2, 3, 4, 5, 6, 7));
    EXPECT_EQ(borrowed.lookup(std::u16string_view(u"abc", 2)), 4);
    EXPECT_EQ(borrowed.find(std::u16string_view(u"ab\0c", 4)), nullptr);
    EXPECT_EQ(borrowed.find(tDWFDefinedEmpty<const char16_t*>()()), &borrowed.value(0));
    EXPECT_EQ(copied.find(tDWFStringDefinedEmpty()()), &copied.value(0));

    EXPECT_EQ(copied.key(7), u"\uFFFD");
    for (const std::uint64_t index : {std::uint64_t{8}, std::uint64_t{1} << 32}) {
        EXPECT_EQ(failureOf([&] { copied.key(index); }),
                  "DWFOverflowException: Index exceeds list size");
    }
}

TEST(SkipList, ReplacingAnEntryTakesTheNewKeyToo) {
    const char16_t first[] = u"same";
    const char16_t second[] = u"same";
    DWFWCharKeySkipList<int> list;
    list.insert(first, 1);

    EXPECT_FALSE(list.insert(second, 2, false));
    EXPECT_TRUE(list.key(0) == &first[0]);
    EXPECT_FALSE(list.insert(second, 2, true));
    EXPECT_TRUE(list.key(0) == &second[0]);
}

TEST(SkipList, IteratesFromAKeyOnlyWhenItIsPresent) {
    DWFSkipList<int, int> list;
    for (const int key : {30, 10, 20}) list.insert(key, key);
    EXPECT_THAT(valuesOf(list.iterator()), ElementsAre(10, 20, 30));
    EXPECT_THAT(valuesOf(list.constIterator(15)), IsEmpty());

    const auto iterator = list.iterator(20);
    EXPECT_THAT(valuesOf(iterator), ElementsAre(20, 30));
    EXPECT_FALSE(iterator->next());
    EXPECT_EQ(failureOf([&] { iterator->key(); }),
              "DWFIllegalStateException: Cannot get key from iterator");
    EXPECT_EQ(failureOf([&] { iterator->value(); }),
              "DWFIllegalStateException: Cannot get value from iterator");

    iterator->reset();
    iterator->value() = 21;
    EXPECT_THAT(valuesOf(list.constIterator()), ElementsAre(10, 21, 30));
}

TEST(SkipList, ARefusedValueStaysWithTheCaller) {
    DWFSkipList<int, std::unique_ptr<int>> list;
    list.insert(1, std::make_unique<int>(1));
    auto refused = std::make_unique<int>(2);
    EXPECT_FALSE(list.insert(1, std::move(refused), false));
    EXPECT_NE(refused, nullptr);

    auto moved = std::move(list);
    EXPECT_EQ(**moved.find(1), 1);
}

TEST(SkipList, ADyingValueMayUseTheList) {
    struct Value;
    using List = DWFSkipList<int, std::unique_ptr<Value>>;
    struct Value {
        Value(List& home, int follower) : list(home), alsoErased(follower) {}
        ~Value() { list.erase(alsoErased); }
        List& list;
        int alsoErased;
    };
    List list;
    for (int key = 0; key < 20; ++key) list.insert(key, std::make_unique<Value>(list, key ^ 1));

    list.erase(4);
    EXPECT_EQ(list.size(), 18U);
    list.insert(8, nullptr, true);
    EXPECT_EQ(list.size(), 16U);
}

TEST(SkipList, ComparesLogarithmicallyOftenOnEveryThread) {
    static thread_local int comparisons = 0;
    struct CountingLess : tDWFOperand<int> {
        bool operator()(int lhs, int rhs) const {
            ++comparisons;
            return lhs < rhs;
        }
    };
    const auto fill = [] {
        constexpr int kEntries = 1 << 16;
        DWFSkipList<int, int, tDWFCompareEqual<int>, CountingLess> list;
        for (int key = 0; key < kEntries; ++key) list.insert(key, key);
        EXPECT_LT(comparisons / kEntries, 4 * 16);
    };
    const std::jthread one(fill);
    const std::jthread other(fill);
}

template <class Elements>
std::vector<int> elementsOf(const Elements& elements) {
    std::vector<int> all;
    for (const int element : elements) all.push_back(element);
    return all;
}

TEST(SortedList, AgreesWithAStandardSetOverRandomOperations) {
    std::mt19937 random(5);
    DWFSortedList<int> list;
    std::set<int> model;
    for (int step = 0; step < 50'000; ++step) {
        const int element = static_cast<int>(random() % 500);
        ASSERT_EQ(list.contains(element), model.contains(element));
        if (random() % 2 == 0) {
            ASSERT_EQ(list.insert(element, step % 2 == 0), model.insert(element).second);
        } else {
            ASSERT_EQ(list.erase(element), model.erase(element) == 1);
        }
    }
    EXPECT_EQ(elementsOf(list), elementsOf(model));
    EXPECT_EQ(elementsOf(list.constIterator()), elementsOf(model));
    EXPECT_THAT(elementsOf(list.constIterator(-1)), IsEmpty());

    const int last = *model.rbegin();
    list.iterator()->get() = last + 1;
    EXPECT_EQ(elementsOf(list.iterator()), elementsOf(model));
    EXPECT_THAT(elementsOf(list.iterator(last)), ElementsAre(last));
}

}  // namespace
}  // namespace DWFCore
