#include <sys/stat.h>
#include <unistd.h>

#include <gmock/gmock.h>

#include "dwfhost/arguments.h"
#include "dwfhost/failure.h"
#include "dwfhost/listing.h"
#include "dwfhost/output_file.h"
#include "support/child_process.h"
#include "support/drawing.h"
#include "support/jpeg.h"
#include "support/scratch_directory.h"
#include "support/without_proc.h"

namespace dwfhost {
namespace {

namespace fs = std::filesystem;
using namespace support;
using Words = std::vector<std::string_view>;

TEST(Arguments, OptionsMayStandAnywhereAfterTheCommand) {
    const Arguments arguments =
        parseArguments(Words{"render", "--size", "30x20", "in", "--page", "-2", "out"});
    EXPECT_EQ(arguments.command, Command::Render);
    EXPECT_EQ(arguments.input, "in");
    EXPECT_EQ(arguments.output, "out");
    EXPECT_EQ(std::tuple(arguments.width, arguments.height, arguments.page),
              std::tuple(30, 20, -2));
}

TEST(Arguments, BadUsageIsRefused) {
    const Words cases[] = {
        {},
        {"show", "in"},
        {"info"},
        {"list", "in", "out"},
        {"save", "in"},
        {"info", "in", "--page"},
        {"info", "in", "--page", "1st"},
        {"info", "in", "--size", "1x1"},
        {"render", "in", "out", "--outlines"},
        {"render", "in", "out", "--size", "640"},
        {"render", "in", "out", "--size", "0x480"},
    };
    for (const Words& words : cases) {
        EXPECT_THROW(parseArguments(words), BadUsage) << testing::PrintToString(words);
    }
}

TEST(Listing, PrintsALineForEachObject) {
    Drawing drawing(u"Türen");
    vkSetBackground(&drawing, 0x030201);
    drawing.add(ObjectKind::Polyline, {at(1.0 / 3, -0.0), at(2e10, 5)},
                pen(kRed, 1, PenStyle::Dot));
    drawing.addArc(at(1, 2), 3, 300, 120);
    drawing.rotate(drawing.addEllipse(at(0, 0), 4, 2), 30, at(0, 0));
    drawing.addImage(at(0, 1), at(2, 3), fourColorJpeg());
    const ObjectHandle text = drawing.addText(at(0, 0), u"a\tb\n\xD800", 2.5);
    const LinkRecord link = {0, u"https://example.org/", 0};
    vkSetObjectLink(&drawing, &text, &link);

    testing::internal::CaptureStdout();
    EXPECT_EQ(printListing(drawing, stdout), HostResult::Success);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "background\t#010203\n"
              "Türen\tpolyline\t#FF0000\t0.333333333,0 2e+10,5\tstyle=2\n"
              "Türen\tarc\t#000000\t1,2\tradius=3\tstart=300\tsweep=120\tstyle=0\n"
              "Türen\tellipse\t#000000\t0,0\tmajor=4\tminor=2\trotation=30\tstyle=0\n"
              "Türen\timage\t#000000\t0,1 2,3\n"
              "Türen\ttext\t#000000\t0,0\trotation=0\tstyle=0\theight=2.5"
              "\tlink=https://example.org/\ttext=a\\tb\\n\uFFFD\n");
}

// Telling whether a file that failed is a package reads it again, which a pipe whose writer has
// gone must not hold up.
TEST(Failure, APipeIsNotWaitedOnToTellWhetherItHoldsAPackage) {
    const ScratchDirectory folder;
    const fs::path pipe = folder / "drawing.dwf";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    constexpr unsigned kPatience = 60;  // Seconds, after which the child is killed.
    const auto unavailable = inAChild(
        [] {
            alarm(kPatience);
            return std::optional<std::string>();
        },
        [&] {
            try {
                checkInput(HostResult::NotDwf, pipe);
                ADD_FAILURE() << "no failure";
            } catch (const Failure& failure) {
                EXPECT_THAT(failure.message(),
                            testing::EndsWith(": is not a DWF file, or its content is unusable "
                                              "(code -9)"));
            }
        });
    EXPECT_EQ(unavailable, std::nullopt);
}

void replacesWhatALinkPointsToOnlyWhenCommitted() {
    const ScratchDirectory folder;
    fs::permissions(folder.write("file", "old"), fs::perms(0640));
    fs::create_symlink("file", folder / "link");
    for (const bool committed : {false, true}) {
        {
            OutputFile output(folder / "link");
            folder.write(output.path(), "new");
            if (committed) output.commit();
        }
        EXPECT_EQ(asText(folder.read("file")), committed ? "new" : "old");
        EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), {}), 2);
    }
    EXPECT_EQ(fs::status(folder / "file").permissions(), fs::perms(0640));
}

TEST(OutputFile, ReplacesWhatALinkPointsToOnlyWhenCommitted) {
    replacesWhatALinkPointsToOnlyWhenCommitted();
}

// There the draft has a name.
TEST(OutputFile, WithoutProcReplacesWhatALinkPointsToOnlyWhenCommitted) {
    const auto unavailable = withoutProc(replacesWhatALinkPointsToOnlyWhenCommitted);
    if (unavailable) GTEST_SKIP() << *unavailable;
}

TEST(OutputFile, WritesADeviceDirectlyAndRefusesWhatIsNoFile) {
    EXPECT_EQ(OutputFile("/dev/null").path(), "/dev/null");
    const ScratchDirectory folder;
    EXPECT_THROW(OutputFile{folder.path()}, Failure);
    EXPECT_THROW(OutputFile{folder / "missing/file"}, Failure);
}

}  // namespace
}  // namespace dwfhost
