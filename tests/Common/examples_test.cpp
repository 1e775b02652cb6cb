/*
 * Checks the example drawings and the example C program against a build. The drawing tests compare
 * the stored files page by page with freshly made ones, then load them cut short at many lengths.
 * The install tests run kInstall first, then work with what it puts under prefix, compiling
 * against it or reading the loader's log of a run. Commands leave their results in files, which
 * directory.read fetches for the checks.
 */
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "support/filter_test.h"
#include "support/without_proc.h"

namespace {

using namespace support;
using testing::HasSubstr;
using Examples = FilterTest;

TEST_F(Examples, AreWhatTheirProgramMakes) {
    ASSERT_TRUE(directory.run(BUILD_DIRECTORY "/make_examples ."));
    for (const std::string name : {"floor-plan.dwf", "sheet-set.dwf"}) {
        for (const int page : {1, 2, 3}) {
            options.page = page;
            const Lines objects = listed(readFile(EXAMPLES_DIRECTORY "/" + name));
            EXPECT_THAT(objects.back(), testing::HasSubstr("link=https://example.org/"));
            EXPECT_EQ(objects, listed(directory.read(name))) << name << ' ' << page;
        }
    }
}

TEST_F(Examples, CutAtAnyLengthGiveACodeOrAPartOfTheDrawing) {
    for (const std::string name : {"floor-plan.dwf", "sheet-set.dwf"}) {
        const Bytes whole = readFile(EXAMPLES_DIRECTORY "/" + name);
        const std::size_t objects = listed(whole).size();
        // Moves by one byte near both ends and by 37 between them. For a file of 1000 bytes the
        // lengths are 0 to 200 singly, then 237 and so on to 792 and 829, then singly to 999.
        for (std::size_t length = 0; length < whole.size();
             length += length < 200 || whole.size() - length < 200 ? 1 : 37) {
            Drawing drawing;
            const HostResult result = load(Bytes(whole.data(), whole.data() + length), drawing);
            EXPECT_THAT(result, testing::AnyOf(HostResult::Success, HostResult::Corrupt,
                                               HostResult::NotDwf))
                << name << ' ' << length;
            // Checked whatever the result was, since a load that fails may still have put objects
            // in the drawing.
            EXPECT_LE(listingOf(drawing).size(), objects) << name << ' ' << length;
        }
    }
}

constexpr const char* kInstall = "cmake --install " BUILD_DIRECTORY " --prefix prefix >/dev/null";

TEST_F(Examples, TheCProgramLoadsADrawingThroughTheInstalledModule) {
    ASSERT_TRUE(directory.run(kInstall));
    // The shell expands $PWD, so the run path is absolute. Without -o the program is named a.out,
    // which the next command runs.
    ASSERT_TRUE(directory.run(
        C_COMPILER " -std=c11 -Wall -Wextra -Werror " EXAMPLES_DIRECTORY
                   "/count_objects.c -Iprefix/include -Lprefix/lib -Wl,-rpath,\"$PWD/prefix/lib\" "
                   "-ldwffilter -ldwfvector -ldwfraster"));
    ASSERT_TRUE(directory.run("cp " EXAMPLES_DIRECTORY "/floor-plan.dwf . && ./a.out >output"));
    EXPECT_THAT(asText(directory.read("output")),
                testing::MatchesRegex("result 1: [1-9][0-9]+ objects on 9 layers\n"));
}

// Those it installed, and none of the build's, which may be gone or closed to its user. The program
// itself needs no kernel, which the system's loader would look for through /proc: they come with
// the module, once dwfhost runs, found beside it.
TEST_F(Examples, TheInstalledHostFindsItsKernelsAndTheModule) {
    ASSERT_TRUE(directory.run(kInstall));
    // The loader's log is compared as text, so links in the path are resolved first; canonical
    // fails unless the folder exists.
    const std::string lib = std::filesystem::canonical(directory / "prefix/lib").string();
    const auto loadsFromLib = [&](bool proc) {
        const bool ran = directory.run("LD_DEBUG=libs prefix/bin/dwfhost info " EXAMPLES_DIRECTORY
                                       "/floor-plan.dwf >output 2>loaded");
        // The sanitizers, where they are built in, fail a run without /proc once it is done.
        if (proc) {
            EXPECT_TRUE(ran);
        }
        EXPECT_THAT(asText(directory.read("output")), testing::StartsWith("format: 145\n"));
        const std::string loaded = asText(directory.read("loaded"));
        // Splits the log: libraries named before this line came in at program start, later ones
        // were opened by the running program.
        const std::size_t running = loaded.find("transferring control: prefix/bin/dwfhost\n");
        ASSERT_NE(running, std::string::npos) << loaded;
        EXPECT_THAT(loaded.substr(0, running), testing::Not(HasSubstr("libdwf")));
        const std::regex initialised("calling init: (\\S*libdwf\\S*)\n");
        std::vector<std::string> ours;
        for (std::sregex_iterator match(loaded.begin(), loaded.end(), initialised), end;
             match != end; ++match) {
            ours.push_back((*match)[1]);
        }
        // Exactly these three in any order, so a copy initialised from another folder fails the
        // test.
        EXPECT_THAT(
            ours, testing::UnorderedElementsAre(lib + "/libdwffilter.so", lib + "/libdwfraster.so",
                                                lib + "/libdwfvector.so"));
        EXPECT_THAT(loaded, HasSubstr("(RUNPATH from file " + lib + "/libdwffilter.so)\n"));
    };
    if (procIsMounted()) loadsFromLib(true);
    const auto unavailable = withoutProc([&] { loadsFromLib(false); });
    if (unavailable) GTEST_SKIP() << *unavailable;
}

}  // namespace
