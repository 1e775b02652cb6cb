// The module lives in another program's process, among its threads and under its locale.

#include <clocale>
#include <cstdlib>
#include <future>
#include <latch>

#include "dwf/package/Paper.h"
#include "support/filter_test.h"
#include "support/sample_documents.h"
#include "support/w2d_streams.h"
#include "support/xml.h"

// Cairo hands freed blocks from thread to thread by atomic exchanges, which ThreadSanitizer cannot
// see in a library that was built without it.
// NOLINTNEXTLINE(bugprone-reserved-identifier)
extern "C" [[gnu::visibility("default")]] const char* __tsan_default_suppressions() {
    // ThreadSanitizer's runtime finds this function by its name. In a build without it nothing
    // calls the function.
    return "called_from_lib:libcairo.so";
}

namespace {

using namespace support;

// useFile() picks one of four files by number % 4 and the format by number < 4. With 8, each file
// is thus saved in both formats: numbers 1 and 5 share a file, and only 5 saves text outlines.
constexpr int kThreads = 8;

class Guest : public FilterTest {
protected:
    /// Loads, renders and saves one of several files, and gives all that came of it.
    std::string useFile(int number) {
        // Also the name of the file written below, which keeps threads that share the directory
        // from overwriting each other's.
        const std::string name = std::to_string(number);
        const Bytes files[] = {
            readFile(EXAMPLES_DIRECTORY "/floor-plan.dwf"),
            readFile(EXAMPLES_DIRECTORY "/sheet-set.dwf"),
            packageOfEverything().bytes(),
            streamOf("(PlotInfo show 0 mm 9.5 9.5 0.5 0.5 8.5 8.5 ((1 0 0)(0 1 0)(0 0 1)))(Font "
                     "(Name Face" +
                     name + ")(Height 9))(Text 0,0 a)"),
        };
        const std::u16string path = directory.write(name, files[number % 4]).u16string();
        LoadOptions pageOptions{};
        pageOptions.page = number;

        Drawing drawing;
        Picture picture;
        // Both loads must come before the save, which writes over the file they read. The calls
        // keep bare pointers to path and pageOptions, which therefore live until the function
        // ends.
        for (LoadCall call : {vectorCall(drawing), rasterCall(picture, 200, 150)}) {
            call.fileName = path.c_str();
            call.options = &pageOptions;
            EXPECT_EQ(load(call), HostResult::Success);
        }

        SaveCall call{};
        call.fileName = path.c_str();
        call.format = number < kThreads / 2 ? FileFormat::Dwf : FileFormat::DwfWithTextOutlines;
        call.source = SaveSource::Vector;
        call.drawing = &drawing;
        EXPECT_EQ(module.save(call), HostResult::Success);
        // At this point the path holds the saved drawing, no longer the input.
        return testing::PrintToString(listingOf(drawing)) + asText(readFile(path)) +
               joined(picture.rows);
    }

    std::vector<std::string> useFilesInTurn() {
        std::vector<std::string> outcomes(kThreads);
        for (int number = 0; number < kThreads; ++number)
            outcomes[static_cast<std::size_t>(number)] = useFile(number);
        return outcomes;
    }

private:
    static std::string joined(const std::vector<Bytes>& rows) {
        std::string text;
        for (const Bytes& row : rows) text += asText(row);
        return text;
    }
};

TEST_F(Guest, EightThreadsGetTheResultsOfOne) {
    // The threads go first, so that they are the first to use whatever is made on demand.
    std::latch start(kThreads);
    std::vector<std::future<std::string>> threads(kThreads);
    for (int number = 0; auto& thread : threads) {
        // The policy must be async: a deferred task would start only in get(), and the first would
        // wait at the latch for seven that never come. The number is copied as the thread is made,
        // since the loop goes on changing it.
        thread = std::async(std::launch::async, [&, own = number++] {
            start.arrive_and_wait();
            return useFile(own);
        });
    }
    std::vector<std::string> outcomes;
    outcomes.reserve(threads.size());
    for (auto& thread : threads) outcomes.push_back(thread.get());
    // Futures were read in the order of their numbers, as useFilesInTurn() fills its vector. A
    // mismatch does not print the outcomes, which contain whole files.
    EXPECT_TRUE(outcomes == useFilesInTurn());
}

TEST_F(Guest, ADecimalCommaChangesNoByte) {
    const auto written = [&] {
        std::vector<std::string> texts = useFilesInTurn();
        // Sizes such as 8.5 and 1.25 would show a decimal comma if a number were written under the
        // locale.
        texts.push_back(writtenAscii(WT_Plot_Info()));
        DWFModel::DWFPaper paper;
        texts.push_back(writtenXML(readElement(paper, "<Paper width='8.5' height='1.25'/>"),
                                   DWFModel::XMLFlag::Descriptor));
        return texts;
    };
    const std::vector<std::string> withPoint = written();

    ASSERT_TRUE(directory.run("localedef -i de_DE -f UTF-8 ./comma"));
    // Must be set before setlocale, which looks there for the locale just built.
    setenv("LOCPATH", directory.path().c_str(), 1);
    ASSERT_TRUE(std::setlocale(LC_ALL, "comma"));
    EXPECT_TRUE(written() == withPoint);
    // Shows that the comma was still in force after the comparison, so the module did not switch
    // the locale and leave it changed.
    EXPECT_STREQ(std::localeconv()->decimal_point, ",");
    std::setlocale(LC_ALL, "C");
}

TEST_F(Guest, PrintsNothingAndLeavesRandAlone) {
    std::srand(7);
    const int first = std::rand();
    // The same seed again, so the next rand() gives `first` unless something in between draws a
    // number or sets a seed.
    std::srand(7);

    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    useFilesInTurn();
    // Four bytes are no whole JPEG image, so this also covers the path where decoding fails, on
    // which a decoder might print a message.
    EXPECT_EQ(load(streamOf(bytes({"(Image 'JPEG' 1 1,1 0,0 1,1 (4 FFD8FFE0))"}))),
              HostResult::BadImage);
    EXPECT_EQ(testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(std::rand(), first);
}

}  // namespace
