#include <cstdio>

#include <gmock/gmock.h>

#include "raster/controls.h"
#include "support/allocation_faults.h"
#include "support/filter_test.h"
#include "support/open_files.h"
#include "support/sample_package.h"
#include "support/without_proc.h"

namespace {

/// The calls of `fread` and `fwrite` until one fails. None does while this is negative.
int transfersToFault = -1;

bool transferFails() {
    return transfersToFault >= 0 && transfersToFault-- == 0;
}

}  // namespace

// The engine's temporary files do not go through the kernel.
extern "C" [[gnu::visibility("default")]] std::size_t fread(void* buffer, std::size_t size,
                                                            std::size_t count, std::FILE* file) {
    return transferFails() ? 0 : fread_unlocked(buffer, size, count, file);
}

extern "C" [[gnu::visibility("default")]] std::size_t fwrite(const void* bytes, std::size_t size,
                                                             std::size_t count, std::FILE* file) {
    return transferFails() ? 0 : fwrite_unlocked(bytes, size, count, file);
}

namespace {

using namespace support;
using enum HostResult;
using Operation = host::InjectedFault::Operation;
using testing::AnyOf;

const Bytes kDrawing = onPaper(
    "(Layer 1 'A layer with a long name')(URL (1 http://example.org/ Name)) P 3 0,0 50,90 100,0 "
    "(Layer 2 B) F T 4 0,0 9,0 0,9 9,9 (Ellipse 50,50 9,4 0,0 4000)(Font (Height 9))(Text 2,50 "
    "Hi)");

enum class Job { LoadStream, LoadPackage, Render, Save, SaveOutlines };

/// Runs one job again and again. When it succeeds, all of it must have been done.
class FilterFaults : public FilterTest, public testing::WithParamInterface<Job> {
protected:
    void SetUp() override {
        setInput(GetParam() == Job::LoadPackage ? packageOfPages({asText(kDrawing)}).bytes()
                                                : kDrawing);
        if (saves()) {
            ASSERT_EQ(load(vectorCall(drawing_)), Success);
        }

        // The first run also loads the fonts, which stay open.
        run();
        ASSERT_EQ(result_, Success);
        complete_ = takeOutcome();
        filesBefore_ = openFileCount();
    }

    void TearDown() override {
        vkFreeHandle(&drawing_);
        FilterTest::TearDown();
    }

    bool saves() const { return GetParam() == Job::Save || GetParam() == Job::SaveOutlines; }

    /// Allocates nothing itself.
    void run() {
        if (saves()) {
            result_ = save(drawing_, GetParam() == Job::Save ? FileFormat::Dwf
                                                             : FileFormat::DwfWithTextOutlines);
        } else {
            result_ = load(GetParam() == Job::Render ? renderCall() : vectorCall(drawing_));
        }
    }

    /// A stream that cannot be read to its end counts as loaded with what it had.
    void check(const testing::Matcher<HostResult>& failure, bool mayBePartial = false) {
        const std::string outcome = takeOutcome();
        if (result_ != Success) {
            EXPECT_THAT(result_, failure);
        }
        if (result_ == Success && !mayBePartial) {
            EXPECT_EQ(outcome, complete_);
        }
        EXPECT_EQ(temporaryFiles.count(), 0U);
        EXPECT_EQ(openFileCount(), filesBefore_);
    }

    /// Gives the number of faults there were.
    int failEach(Operation operation, const testing::Matcher<HostResult>& failure,
                 bool mayBePartial = false) {
        for (int nth = 1;; ++nth) {
            SCOPED_TRACE(nth);
            bool struck = false;
            {
                const host::InjectedFault fault(operation, nth);
                run();
                struck = fault.struck();
            }
            check(failure, mayBePartial);
            if (!struck || HasFailure()) return nth - 1;
        }
    }

    /// Also inside a package, and for a page that had no room.
    testing::Matcher<HostResult> lackOfMemory() const { return AnyOf(OutOfMemory, CannotOpen); }

    void failEachOperatorNew() {
        filesBefore_ = openFileCount();
        std::size_t faults = 0;
        failEachAllocation([&] { run(); },
                           [&](const FaultyRun& faulty) {
                               SCOPED_TRACE(faulty.number);
                               EXPECT_FALSE(faulty.thrown);
                               check(lackOfMemory());
                               faults += faulty.failed;
                           });
        EXPECT_GT(faults, 5U);
    }

private:
    LoadCall renderCall() {
        LoadCall call = rasterCall(picture_, 40, 30);
        call.rowArgument = &pixelSum_;
        call.takeRow = [](void* sum, HostBitmap* target, const std::uint8_t* pixels, auto...) {
            for (int at = 0; at < target->bytesPerLine; ++at) *static_cast<int*>(sum) += pixels[at];
            return Success;
        };
        return call;
    }

    std::string takeOutcome() {
        if (saves()) return asText(saved());
        if (GetParam() == Job::Render) return std::to_string(std::exchange(pixelSum_, 0));

        const Lines listing = listingOf(drawing_);
        vkFreeHandle(&drawing_);
        return testing::PrintToString(listing);
    }

    Drawing drawing_;
    Picture picture_;
    int pixelSum_ = 0;
    HostResult result_{};
    std::string complete_;
    std::size_t filesBefore_ = 0;
};

TEST_P(FilterFaults, OfEachTrackedAllocation) {
    EXPECT_GT(failEach(Operation::Allocation, lackOfMemory()), 5);
}

TEST_P(FilterFaults, OfEachOperatorNew) {
    failEachOperatorNew();
}

TEST_P(FilterFaults, OfEachOperationOnAHostFile) {
    const testing::Matcher<HostResult> failure =
        saves() ? testing::Matcher<HostResult>(WriteFailed) : AnyOf(NotDwf, Corrupt);
    int faults = failEach(Operation::Read, failure, GetParam() != Job::LoadPackage);
    const int writes = failEach(Operation::Write, failure);
    // A load writes its copy of a package through the handle that made it, never by its name,
    // which another user could have made a link.
    if (!saves()) {
        EXPECT_EQ(writes, 0);
    }
    faults += writes;
    for (const Operation operation : {Operation::Seek, Operation::Close})
        faults += failEach(operation, failure);
    EXPECT_GT(faults, 5);
}

TEST_P(FilterFaults, OfEachTransferOfATemporaryFile) {
    int faults = 0;
    for (bool struck = true; struck && !HasFailure(); faults += struck) {
        transfersToFault = faults;
        run();
        struck = std::exchange(transfersToFault, -1) < 0;
        check(NotDwf);
    }
    EXPECT_EQ(faults > 0, GetParam() == Job::LoadPackage);
}

std::string nameOf(const testing::TestParamInfo<Job>& job) {
    constexpr const char* kNames[] = {"AStreamLoad", "APackageLoad", "ARasterLoad", "ASave",
                                      "ASaveWithOutlines"};
    return kNames[static_cast<std::size_t>(job.param)];
}

INSTANTIATE_TEST_SUITE_P(During, FilterFaults,
                         testing::Values(Job::LoadStream, Job::LoadPackage, Job::Render, Job::Save,
                                         Job::SaveOutlines),
                         nameOf);

/// Where /proc is absent, the temporary copy of a package has a name in the temporary directory,
/// and the open files are counted another way.
class PackageFaults : public FilterFaults {};

TEST_P(PackageFaults, OfEachOperatorNewWithoutProc) {
    const auto unavailable = withoutProc([&] { failEachOperatorNew(); });
    if (unavailable) GTEST_SKIP() << *unavailable;
}

INSTANTIATE_TEST_SUITE_P(During, PackageFaults, testing::Values(Job::LoadPackage), nameOf);

}  // namespace
