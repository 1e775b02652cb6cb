/*
 * Checks the id sources against the text they give, in the dashed form with false and the
 * 22-character form with true. Fixed sources stand in for the system and the seed, so exact texts
 * can be expected. In these tests next moves a source to a new id, while uuid and clone show the
 * current one.
 */
#include "dwfcore/UUID.h"

#include <set>

#include <gmock/gmock.h>

#include "dwfcore/ansi/UUIDImpl_ANSI.h"
#include "dwfcore/win32/UUIDImpl_Win32.h"

namespace DWFCore {
namespace {

using platform::UuidStatus;
using testing::MatchesRegex;
using testing::StartsWith;

UuidStatus nearlyUsedUp(platform::Uuid& uuid) {
    uuid = {0xFFFFFFED, 0x0102, 0x0304, {5, 6, 7, 8, 9, 0xA, 0xB, 0xC}};
    return UuidStatus::Created;
}

TEST(UUID, GivesDistinctIdsInBothForms) {
    DWFUUID one;
    DWFUUID other;
    EXPECT_THAT(
        one.uuid(false).toUTF8(),
        MatchesRegex("[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}"));
    EXPECT_THAT(one.uuid(true).toUTF8(), MatchesRegex("[A-Za-z0-9+_]{22}"));

    std::set<DWFString> ids;
    for (int i = 0; i < 1000; ++i) ids.insert({one.next(true), other.next(true)});
    EXPECT_EQ(ids.size(), 2000U);
}

TEST(UUID, CountsUpTheSystemsFirstFieldAndThenAsksAgain) {
    DWFUUIDImpl_Win32 source(nearlyUsedUp);
    EXPECT_EQ(source.next(false).toUTF8(), "FFFFFFED-0102-0304-0506-0708090A0B0C");
    // The short form takes the first three fields low byte first, so FFFFFFED starts as ED FF FF
    // FF, which is "7f___w" and on.
    EXPECT_EQ(source.uuid(true).toUTF8(), "7f___wIBBAMFBgcICQoLDA");
    EXPECT_THAT(source.next(false).toUTF8(), StartsWith("FFFFFFEE-"));
    EXPECT_THAT(source.clone()->uuid(false).toUTF8(), StartsWith("FFFFFFEE-"));
    EXPECT_THAT(source.next(false).toUTF8(), StartsWith("FFFFFFED-"));
}

TEST(UUID, FallsBackForGoodWhenTheSystemHasNone) {
    // Static, so that the lambda can count without a capture. It is set to zero apart from its
    // definition so that a repeated run starts afresh.
    static int requests;
    requests = 0;
    DWFUUID source(std::make_unique<DWFUUIDImpl_Win32>([](platform::Uuid&) {
        ++requests;
        return UuidStatus::Unavailable;
    }));

    std::set<DWFString> ids;
    for (int i = 0; i < 5000; ++i) ids.insert(source.next(true));
    EXPECT_EQ(ids.size(), 5000U);
    EXPECT_EQ(requests, 1);
}

TEST(UUID, OwnGeneratorLaysOutTheCounterAndAdvancesWithoutCarry) {
    DWFUUIDImpl_ANSI source([] { return std::uint64_t{0xFAFC'FE07'1122'3344}; });
    EXPECT_THAT(source.uuid(false).toUTF8(),
                MatchesRegex("FC1A07FE-4433-2211-..[89AB].-..[0-7]...[0-7]...[0-7]."));
    EXPECT_THAT(source.next(false).toUTF8(), StartsWith("FC1A07FF-"));
    EXPECT_THAT(source.clone()->next(false).toUTF8(), StartsWith("FC1A08FF-"));

    // From FC1A07FF, 248 steps fill the third byte, 229 the second, and one makes FC into FD. Full
    // bytes stay FF, and after FEFFFFFF the source seeds itself again.
    for (int i = 0; i < (0xFF - 0x07) + (0xFF - 0x1A) + 1; ++i) source.next(true);
    EXPECT_THAT(source.next(false).toUTF8(), StartsWith("FEFFFFFF-"));
    EXPECT_THAT(source.next(false).toUTF8(), StartsWith("FC1A07FE-"));
}

}  // namespace
}  // namespace DWFCore
