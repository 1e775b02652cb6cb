#include <array>
#include <limits>

#include <gmock/gmock.h>

#include "dwfcore/BufferInputStream.h"
#include "dwfcore/BufferOutputStream.h"
#include "dwfcore/MonitoredInputStream.h"
#include "support/bytes.h"
#include "support/engine_failure.h"
#include "support/streams.h"

namespace DWFCore {
namespace {

using support::asText;
using support::failureOf;
using support::readToEnd;
using testing::ElementsAre;

TEST(BufferInputStream, SeeksWithinItsBlock) {
    constexpr auto kFar = std::numeric_limits<std::int64_t>::max();
    const struct {
        Whence whence;
        std::int64_t offset;
        std::string rest;
    } cases[] = {
        {Whence::End, -3, "789"},           {Whence::End, 5, ""},
        {Whence::Start, -4, "0123456789"},  {Whence::Start, 20, ""},
        {Whence::Current, 2, "6789"},       {Whence::Current, kFar, ""},
        {Whence::End, -kFar, "0123456789"},
    };
    for (const auto& [whence, offset, rest] : cases) {
        DWFBufferInputStream stream("0123456789", 10);
        EXPECT_EQ(stream.seek(Whence::Start, 4), 0);
        EXPECT_EQ(stream.seek(whence, offset), 4);
        EXPECT_EQ(stream.available(), rest.size());
        EXPECT_EQ(readToEnd(stream, 4), rest);
    }
}

TEST(BufferInputStream, ForwardsToAChainedStream) {
    DWFBufferInputStream stream("own", 3);
    DWFBufferInputStream borrowed("borrowed", 8);
    stream.setChainedStream(std::make_unique<DWFBufferInputStream>("owned", 5));
    stream.setChainedStream(borrowed);

    stream.seek(Whence::Start, 3);
    EXPECT_EQ(stream.available(), 5U);
    EXPECT_EQ(readToEnd(stream), "rowed");
    stream.setChainedStream(nullptr);
    EXPECT_EQ(readToEnd(stream), "own");
}

TEST(BufferOutputStream, GrowsToTwiceWhatItNeedsUpToItsMaximum) {
    DWFBufferOutputStream roomy(4, 14);
    EXPECT_EQ(roomy.bufferPointer(), nullptr);
    EXPECT_TRUE(roomy.buffer().empty());
    roomy.write("abc", 3);
    EXPECT_EQ(roomy.write("defg", 4), 4U);
    roomy.flush();
    EXPECT_EQ(asText(roomy.buffer()), "abcdefg");

    DWFBufferOutputStream tight(4, 13);
    tight.write("abc", 3);
    EXPECT_EQ(failureOf([&] { tight.write("defg", 4); }),
              "DWFIOException: Cannot resize stream buffer - exceeded requested maximum");
    tight.write("de", 2);
    EXPECT_EQ(asText({tight.bufferPointer(), tight.bytes()}), "abcde");
}

TEST(BufferOutputStream, PassesWholeBuffersToItsTarget) {
    support::RecordingStream target;
    {
        DWFBufferOutputStream stream(target, 4);
        stream.flush();
        stream.write("abc", 3);
        stream.write("def", 3);
        stream.write("0123456789", 10);
        stream.write("x", 1);
        stream.flush();
        stream.write("never flushed", 13);
    }
    EXPECT_THAT(target.calls, ElementsAre("abc", "def", "0123456789x", "flush"));
}

TEST(BufferOutputStream, AFixedBlockTakesWhatFitsAndNothingIsLostSilently) {
    std::array<std::uint8_t, 4> block{};
    DWFBufferOutputStream fixed(block);
    EXPECT_EQ(fixed.write("abc", 3), 3U);

    DWFBufferOutputStream front(fixed, 8);
    front.write("def", 3);
    EXPECT_EQ(failureOf([&] { front.flush(); }), "DWFIOException: Buffer full");
    EXPECT_EQ(asText(block), "abcd");
    EXPECT_EQ(failureOf([] { DWFBufferOutputStream(0).write("a", 1); }),
              "DWFNullPointerException: No buffer provided");
}

TEST(MonitoredInputStream, TellsTheMonitorThenCopiesWhatWasRead) {
    struct Monitor final : DWFMonitoredInputStream::Monitor {
        void notify(const void*, std::size_t requested, std::size_t bytesRead) override {
            log.calls.push_back(std::to_string(bytesRead) + " of " + std::to_string(requested));
        }
        support::RecordingStream log;
    } monitor;
    DWFMonitoredInputStream stream(std::make_unique<DWFBufferInputStream>("abcdefg", 7));
    stream.setMonitor(monitor);
    stream.attach(monitor.log);

    stream.seek(Whence::Start, 1);
    EXPECT_EQ(stream.available(), 6U);
    char buffer[100];
    EXPECT_EQ(stream.read(buffer, sizeof buffer), 6U);
    EXPECT_THAT(monitor.log.calls, ElementsAre("6 of 100", "bcdefg", "flush"));
    EXPECT_EQ(failureOf([&] { DWFMonitoredInputStream(nullptr).read(buffer, 1); }),
              "DWFNullPointerException: No underlying input stream");
}

}  // namespace
}  // namespace DWFCore
