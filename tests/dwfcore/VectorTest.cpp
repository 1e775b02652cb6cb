/*
 * Checks the two vectors and their iterators by turning their contents into short strings of
 * letters. The ordered vector is edited by hand-picked steps, while the sorted one is compared
 * with a standard multiset after each random step. The iterator tests depend on the order of
 * calls, since walking an iterator leaves it at its end.
 */
#include "dwfcore/Vector.h"

#include <random>
#include <set>

#include <gmock/gmock.h>

#include "support/engine_failure.h"

namespace DWFCore {
namespace {

using support::failureOf;

// Takes whatever a range-for can walk, including the pointers that the iterator tests hold. An
// iterator is walked from its current element, not from its first.
template <class Letters>
std::string textOf(const Letters& letters) {
    std::string text;
    for (const char letter : letters) text += letter;
    return text;
}

DWFOrderedVector<char> vectorOf(std::string_view letters) {
    DWFOrderedVector<char> vector;
    for (const char letter : letters) vector.push_back(letter);
    return vector;
}

TEST(OrderedVector, EditsByPositionAndByValue) {
    auto vector = vectorOf("pqp");
    // An index equal to the size appends, so 3 is still valid for "pqp".
    vector.insertAt('z', 3);
    vector.insertAt('a', 1);
    EXPECT_EQ(textOf(vector), "paqpz");
    EXPECT_EQ(vector.back(), 'z');

    // Removes both occurrences of 'p', which is why the same erase finds nothing on the next line.
    EXPECT_TRUE(vector.erase(vector.front()));
    EXPECT_FALSE(vector.erase('p'));
    EXPECT_EQ(vector.eraseAt(1), 'q');
    EXPECT_TRUE(vector == vectorOf("az"));
    EXPECT_FALSE(vector == vectorOf("za"));
}

TEST(OrderedVector, FindsEveryOccurrence) {
    DWFOrderedVector<DWFString> vector;
    for (const auto* text : {u"p", u"q", u"p"}) vector.push_back(text);
    std::size_t index = 9;
    DWFOrderedVector<unsigned int> indices;

    EXPECT_EQ(vector.count(u"p"), 2U);
    EXPECT_TRUE(vector.findFirst(u"q", index));
    EXPECT_EQ(index, 1U);
    EXPECT_EQ(vector.findAll(u"p", indices), 2U);
    EXPECT_EQ(indices[1], 2U);

    EXPECT_FALSE(vector.findFirst(u"r", index));
    // A failed search sets the index to the size, here 3.
    EXPECT_EQ(index, 3U);
    EXPECT_EQ(vector.findAll(u"r", indices), 0U);
    EXPECT_TRUE(indices.empty());
}

TEST(OrderedVector, RefusesPositionsItDoesNotHave) {
    // The element type can't be copied, so the vector has to manage with moves.
    DWFOrderedVector<std::unique_ptr<int>> vector;
    const std::pair<std::function<void()>, std::string> cases[] = {
        {[&] { vector[0]; }, "Vector index is past the end of range"},
        {[&] { vector.eraseAt(0); }, "Vector index is past the end of range"},
        {[&] { vector.insertAt(nullptr, 1); },
         "The insertion index is larger than the vector size"},
        {[&] { vector.front(); }, "The vector has no elements"},
        {[&] { vector.back(); }, "The vector has no elements"},
    };
    for (const auto& [access, message] : cases) {
        EXPECT_EQ(failureOf(access), "DWFUnexpectedException: " + message);
    }
}

TEST(SortedVector, AgreesWithAStandardSetOverRandomOperations) {
    for (const bool duplicates : {false, true}) {
        std::mt19937 random(7);
        DWFSortedVector<char> vector(duplicates);
        std::multiset<char> model;
        for (int step = 0; step < 10'000; ++step) {
            // Only 26 letters, so repeats and successful erasures are frequent. The fixed seed
            // gives both modes the same sequence of operations.
            const auto letter = static_cast<char>('a' + random() % 26);
            if (random() % 3 == 0) {
                ASSERT_EQ(vector.erase(letter), model.erase(letter) > 0);
            } else {
                vector.insert(letter);
                if (duplicates || !model.contains(letter)) model.insert(letter);
            }
            ASSERT_EQ(textOf(vector.constIterator()), textOf(model));
            ASSERT_EQ(vector.count(letter), model.count(letter));

            std::size_t index = std::string::npos;
            ASSERT_EQ(vector.findFirst(letter, index), model.contains(letter));
            // For an absent letter both sides must be npos, unlike the ordered vector, which
            // reports its size.
            ASSERT_EQ(index, textOf(model).find(letter));
        }
    }
}

TEST(VectorIterator, WalksACopy) {
    auto vector = vectorOf("ab");
    const auto iterator = vector.iterator();
    vector.push_back('c');
    iterator->get() = 'x';

    EXPECT_EQ(textOf(iterator), "xb");
    EXPECT_EQ(textOf(vector), "abc");
    EXPECT_FALSE(iterator->next());
    EXPECT_EQ(failureOf([&] { iterator->get(); }), "DWFDoesNotExistException: No more elements");
    iterator->reset();
    EXPECT_EQ(iterator->get(), 'x');
}

TEST(CachingIterator, StartsOverWhenAddedToAfterItsEnd) {
    const auto iterator = makeIterator<DWFCachingIterator<char>>();
    EXPECT_EQ(failureOf([&] { iterator->get(); }), "DWFDoesNotExistException: No element");

    iterator->add('a');
    iterator->add('b');
    EXPECT_TRUE(iterator->next());
    iterator->add('c');
    EXPECT_EQ(textOf(iterator), "bc");
    // The walk above ended the iterator, so this addition takes it back to 'a'. Adding 'c' before
    // the end had left it at 'b'.
    iterator->add('d');
    EXPECT_EQ(textOf(iterator), "abcd");
}

}  // namespace
}  // namespace DWFCore
