/*
 * Checks how drawables of one kind are joined, first by calling merge on pairs of shapes and then
 * through a writer. Points are spelled as letters, so a case shows at a glance which ends meet and
 * which side is reversed. A refused merge must leave the held shape as it was.
 */
#include <algorithm>

#include "support/shapes.h"
#include "w2d/drawables/polyline.h"
#include "w2d/drawables/polytriangle.h"

namespace {

using namespace support;

/// A point for each letter.
Points spelled(std::string_view letters) {
    Points points;
    // The letter's code becomes the x coordinate, so equal letters are equal points.
    for (const char letter : letters) points.push_back({letter, 0});
    return points;
}

struct Case {
    std::string_view held, next, joined;
    bool merges = true;
};

template <class Shape>
void expectMerges(std::initializer_list<Case> cases) {
    for (const Case& each : cases) {
        SCOPED_TRACE(std::string(each.held) + " + " + std::string(each.next));
        Shape held(spelled(each.held));
        EXPECT_EQ(held.merge(Shape(spelled(each.next))), each.merges);
        EXPECT_EQ(pointsOf(held), spelled(each.joined));
    }
}

// The ends are tried in the order of the first four cases. In "ab" + "axb" both the heads and the
// tails meet. The heads win, so the next line is reversed and put in front, giving "bxab".
TEST(Merging, JoinsPolylinesAtTheFirstPairOfEndsThatMeet) {
    expectMerges<WT_Polyline>({
        {"ab", "axy", "yxab"},
        {"ab", "bxy", "abxy"},
        {"ab", "xyb", "abyx"},
        {"ab", "xya", "xyab"},
        {"ab", "axb", "bxab"},
        {"ab", "bxa", "abxa"},
        {"abc", "bx", "abc", false},
        {"ab", "", "ab", false},
    });
}

// Strips need two shared points in the right order, so "dcxy" does not fit after "abcd". Two
// single triangles may both be turned: "abc" as "bca" and "cxa" as "cax" share the edge ca and
// give "bcax".
TEST(Merging, JoinsStripsAtAnEdge) {
    expectMerges<WT_Polytriangle>({
        {"abcd", "xyab", "xyabcd"},
        {"abcd", "cdxy", "abcdxy"},
        {"abcd", "xydc", "abcdyx"},
        {"abcd", "baxy", "yxabcd"},
        {"abcd", "dcxy", "abcd", false},
        {"abc", "cxa", "bcax"},
        {"abc", "xyc", "abc", false},
    });
}

TEST(Merging, TurnsASingleTriangleUntilItFits) {
    for (std::string corners : {"cdx", "abx"}) {
        const char* joined = corners == "cdx" ? "abcdx" : "xabcd";
        // Both strings start in ascending order, so next_permutation goes through all six orders
        // of the corners.
        do {
            expectMerges<WT_Polytriangle>({{"abcd", corners, joined}});
        } while (std::next_permutation(corners.begin(), corners.end()));
    }
}

TEST(Merging, MovesThePointsOnlyAFewTimesInALongRunAtBothEnds) {
    constexpr int kReach = 5'000;
    WT_Polyline line{{0, 0}};
    int moves = 0;
    for (int x = 0; x < kReach; ++x) {
        // Before each round the line runs from -x to x, so index x is the point (0,0). One point
        // is then added in front, which moves it to index x + 1. A changed address means that the
        // points were moved in memory.
        const WT_Point32* middle = &line.points()[static_cast<std::size_t>(x)];
        ASSERT_TRUE(line.merge(WT_Polyline{{-x, 0}, {-x - 1, 0}}));
        ASSERT_TRUE(line.merge(WT_Polyline{{x, 0}, {x + 1, 0}}));
        moves += middle != &line.points()[static_cast<std::size_t>(x) + 1];
    }
    // With 10,000 merges, moving the points at each one would fail here. Spare room has to grow
    // with the line, and at both ends.
    EXPECT_LT(moves, 40);

    ASSERT_EQ(line.count(), 2 * kReach + 1);
    int x = -kReach;
    for (const WT_Point32 point : line.points()) ASSERT_EQ(point.x, x++);
}

// The third line starts where the second ended, but the change of visibility has to come between
// them. The fourth also meets its predecessor and stays separate because merging is off.
TEST(Merging, EndsAtAChangeOfAttributeAndCanBeSwitchedOff) {
    Writer writer(Form::Ascii);
    const auto line = [&](int x) {
        ASSERT_OK(WT_Polyline({{x, 0}, {x + 1, 0}}).serialize(writer.file));
    };
    line(0);
    line(1);
    writer.file.desired_attribute_state().visibility().set(false);
    line(2);
    writer.file.options().set_merge_drawables(false);
    line(3);
    EXPECT_EQ(writer.takeText(), "\r\n   P 3 0,0 1,0 2,0\r\nv\r\n   L 2,0 3,0\r\n   L 3,0 4,0");
}

}  // namespace
