/*
 * Checks a skip list with two keys, in which entries sharing the first key form a chain ordered by
 * the second. One test runs random operations on the list and a std::map side by side; the others
 * use a small fixture to pin down iterators, replacement and the erasure of whole chains.
 */
#include "dwfcore/ChainedSkipList.h"

#include <map>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/engine_failure.h"

namespace DWFCore {
namespace {

using support::failureOf;

template <class Iterator>
std::string lettersOf(const Iterator& entries) {
    std::string letters;
    for (const auto& [key, letter] : entries) letters += letter;
    return letters;
}

TEST(ChainedSkipList, AgreesWithAStandardMapOverRandomOperations) {
    std::mt19937 random(6);
    DWFChainedSkipList<int, int, char> list;
    std::map<std::pair<int, int>, char> model;
    for (int step = 0; step < 20'000; ++step) {
        // There are 20 * 3 = 60 possible keys for 20,000 steps, so both present and absent keys
        // come up often. Two steps in three erase, which keeps chains short and empties them again
        // and again.
        const int first = static_cast<int>(random() % 20);
        const int second = static_cast<int>(random() % 3);
        const auto letter = static_cast<char>('a' + step % 26);
        const bool present = model.contains({first, second});
        ASSERT_EQ(list.find(first, second) != nullptr, present);
        if (random() % 3 == 0) {
            // The result tells whether the key was new, not whether the letter was stored: with
            // `true`, an existing value is replaced and the result is false.
            ASSERT_EQ(list.insert(first, second, letter, true), !present);
            model[{first, second}] = letter;
        } else {
            ASSERT_EQ(list.erase(first, second), model.erase({first, second}) == 1);
        }
        ASSERT_EQ(list.size(), model.size());
        ASSERT_EQ(lettersOf(list.constIterator()), lettersOf(model));
    }
}

class FilledChainedSkipList : public testing::Test {
protected:
    FilledChainedSkipList() {
        list.insert(u"D", u"z", 'd');
        list.insert(u"B", u"y", 'b');
        list.insert(u"B", u"x", 'a');
        // Leaves "A" as a chain that exists but is empty, unlike "C", which was never there.
        list.insert(u"A", u"gone", '?');
        list.erase(u"A", u"gone");
    }

    DWFStringKeyChainedSkipList<char> list;
};

TEST_F(FilledChainedSkipList, WalksOneChainOrAll) {
    EXPECT_EQ(lettersOf(list.iterator(u"B")), "ab");
    EXPECT_EQ(lettersOf(list.constIterator(u"B", u"y")), "b");
    EXPECT_EQ(lettersOf(list.iterator(u"B", u"w")), "");
    // A missing chain gives a null pointer, which callers must test for; asking with both keys
    // gives an iterator without entries instead.
    EXPECT_EQ(list.constIterator(u"C"), nullptr);
    EXPECT_EQ(lettersOf(list.iterator(u"C", u"x")), "");

    const auto all = list.iterator();
    EXPECT_EQ(lettersOf(all), "abd");
    // The walk above used the iterator up, so key() throws until reset() returns it to the first
    // entry.
    EXPECT_FALSE(all->next());
    EXPECT_EQ(failureOf([&] { all->key(); }), "DWFDoesNotExistException: No more elements");
    all->reset();
    EXPECT_EQ(all->key(), u"x");

    EXPECT_EQ(failureOf([&] { list.iterator(u"A")->value(); }),
              "DWFIllegalStateException: Cannot get value from iterator");
}

TEST_F(FilledChainedSkipList, KeepsAValueUnlessToldToReplaceAndErasesWholeChains) {
    EXPECT_FALSE(list.insert(u"B", u"x", '!', false));
    EXPECT_EQ(*std::as_const(list).find(u"B", u"x"), 'a');
    EXPECT_EQ(list.size(u"B"), 2U);

    EXPECT_TRUE(list.erase(u"B"));
    EXPECT_FALSE(list.erase(u"B"));
    EXPECT_EQ(list.size(u"B"), 0U);
    EXPECT_EQ(lettersOf(list.iterator()), "d");

    list.clear();
    // An empty list still hands out an iterator, which is merely not valid.
    EXPECT_FALSE(list.iterator()->valid());
}

}  // namespace
}  // namespace DWFCore
