/*
 * Fails allocations one by one in strings, containers, XML builders, zip archives and temporary
 * files, and checks what a failure leaves: the exception, the operation it names, the open files
 * and the content. The tests pass a piece of work to failEachAllocation, whose callback then
 * judges the run by its number, by whether an allocation failed and by the exception, if one came
 * out. What the callback compares, such as a file count or a reserved vector, is prepared before
 * the first run, and outcomes are kept in variables that outlive the runs.
 */
#include <set>
#include <string>

#include <gmock/gmock.h>

#include "dwf/package/EPlotSection.h"
#include "dwf/package/Resource.h"
#include "dwf/package/content/Instance.h"
#include "dwf/package/content/Object.h"
#include "dwf/presentation/ContentPresentationModelViewNode.h"
#include "dwfcore/BufferOutputStream.h"
#include "dwfcore/SkipList.h"
#include "dwfcore/TempFile.h"
#include "dwfcore/UUID.h"
#include "dwfcore/zip/UnzippingInputStream.h"
#include "dwfcore/zip/ZipWriter.h"
#include "support/allocation_faults.h"
#include "support/engine_failure.h"
#include "support/open_files.h"
#include "support/streams.h"
#include "support/temporary_files.h"
#include "support/without_proc.h"
#include "support/zip_archive.h"

namespace DWFCore {
namespace {

using support::failEachAllocation;
using support::FaultyRun;
using support::openFileCount;
using support::Packing;
using support::readToEnd;
using testing::AnyOf;
using testing::StartsWith;

// Too long for a string to hold without an allocation.
const std::string kName = "a folder/a member with a long name";
const std::string kPassword = "a password that is long";
const std::string kText = "The content of the member, or of the file.";

const std::string kBadAlloc = "std::bad_alloc";

/// Empty when the run threw nothing.
std::string failureOf(const FaultyRun& run) {
    // A std::bad_alloc passes through support::failureOf and is caught below, so a bare one can be
    // told from a DWFMemoryException, which comes back as its name and message.
    try {
        return run.thrown ? support::failureOf([&] { std::rethrow_exception(run.thrown); }) : "";
    } catch (const std::bad_alloc&) {
        return kBadAlloc;
    }
}

std::string unzipped(const DWFFile& file) {
    auto archive = std::make_unique<DWFZipFileDescriptor>(file, DWFZipFileDescriptor::Mode::Unzip);
    archive->open();
    // Returned as text, not thrown: if a failed allocation were mistaken for a missing member, the
    // caller's comparison with kText would fail.
    if (!archive->locate(kName.c_str())) return "no such member";
    const auto member = archive->unzip(kName.c_str(), kPassword.c_str());
    // The member is read from the archive, so it takes the archive over and both go together when
    // this function ends. The callers' counts of open files depend on that.
    member->attach(std::move(archive));
    return readToEnd(*member);
}

TEST(OutOfMemory, UnzippingNeverTakesItForABadArchiveOrAMissingMember) {
    const support::ScratchDirectory directory;
    // The wanted member comes second, so finding it means passing another entry. It is packed with
    // kPassword + kName, while unzipped() hands over the password and the name separately.
    const support::Bytes archive = support::zipArchive({
        {"first", ""},
        {kName, kText, Packing::Deflated, kPassword + kName, support::bytes({"DWF", 0x80})},
    });
    const DWFFile file(directory.write("a.zip", archive).c_str());
    const std::size_t openFiles = openFileCount();

    std::string content;
    failEachAllocation([&] { content = unzipped(file); },
                       [&](const FaultyRun& run) {
                           EXPECT_EQ(openFileCount(), openFiles) << run.number;
                           // A run may meet a failed allocation and still not throw, but then the
                           // content must be whole. After a throw, content may still hold the text
                           // of an earlier run, so it is compared only in the other branch.
                           if (run.thrown) {
                               EXPECT_TRUE(run.failed);
                               EXPECT_THAT(failureOf(run),
                                           AnyOf(kBadAlloc, StartsWith("DWFMemoryException")));
                           } else {
                               EXPECT_EQ(content, kText) << run.number;
                           }
                       });
}

TEST(OutOfMemory, NamesTheOperationThatWasCalled) {
    const DWFString longText = kName.c_str();
    // Far more than the 16 given to the buffer below, so that writing it has to allocate.
    const std::string bytes(100, 'b');
    DWFString text;
    DWFBufferOutputStream buffer(16);
    // The ninth entry needs a header as well as its node.
    const auto fill = [](const std::function<void(DWFSkipList<int, int>&, int)>& add) {
        // Made anew for each run, so the keys 0 to 8 always go into an empty list.
        DWFSkipList<int, int> list;
        for (int key = 0; key < 9; ++key) add(list, key);
    };

    using namespace DWFModel;
    const char* noAttributes[] = {nullptr};
    DWFXMLBuildable::tUnresolvedList unresolved;
    DWFXMLElementBuilder builder;
    DWFEPlotSection page(u"page", u"title", nullptr);
    DWFContentPresentationModelViewNode recorded, node, replayed;
    recorded.setDisplayMode(DWFModelScene::eEdges);
    DWFContentPresentationModelViewNode scoped;
    // With an instance already current, the case that sets "next" changes an existing one.
    scoped.setCurrentInstanceID(u"open");
    // Made beforehand, since the test's own allocations fail too.
    std::vector<std::unique_ptr<DWFResource>> resources(100);
    // A run moves one resource out, whether it then fails or not, so no two runs may share one.
    // Should 100 not be enough, at() throws instead of reading past the end.
    for (auto& resource : resources) resource = std::make_unique<DWFResource>();
    std::size_t nextResource = 0;

    // A source writes its text through the string's own operation.
    const std::string kFormatting = "DWFCore::DWFString::FromUTF8";
    // Each work comes with the operations that its failures must name, taken over all of its runs.
    // There are several where the work allocates inside other operations: building an EPlot
    // section can fail in the factory's build or in the constructor of a string.
    const std::pair<std::function<void()>, std::vector<std::string>> cases[] = {
        {[&] { DWFString copy(longText); }, {"DWFCore::DWFString::DWFString"}},
        {[&] { DWFString decoded(kName.c_str()); }, {"DWFCore::DWFString::DWFString"}},
        {[&] { DWFString::FromUTF8(kName); }, {"DWFCore::DWFString::FromUTF8"}},
        {[&] { text = longText; }, {"DWFCore::DWFString::operator="}},
        {[&] { text.assign(kName.data(), kName.size()); }, {"DWFCore::DWFString::assign"}},
        {[&] { DWFString(u"a").append(longText); }, {"DWFCore::DWFString::append"}},
        {[&] { DWFString(u"a").append(kName.c_str()); }, {"DWFCore::DWFString::append"}},
        {[&] { buffer.write(bytes.data(), bytes.size()); },
         {"DWFCore::DWFBufferOutputStream::write"}},
        {[&] { DWFUUID().uuid(true); }, {"DWFCore::DWFUUID::uuid", kFormatting}},
        {[&] { DWFUUID().next(true); }, {"DWFCore::DWFUUID::next", kFormatting}},
        {[&] { fill([](auto& list, int key) { list.insert(key, key); }); },
         {"DWFCore::DWFSkipList<K, V, Equal, Less>::insert"}},
        {[&] { fill([](auto& list, int key) { list.findOrInsert(key); }); },
         {"DWFCore::DWFSkipList<K, V, Equal, Less>::findOrInsert"}},
        {[&] { builder.buildObject(noAttributes, unresolved); },
         {"DWFModel::DWFXMLElementBuilder::buildObject"}},
        {[&] { builder.buildInstance(noAttributes); },
         {"DWFModel::DWFXMLElementBuilder::buildInstance"}},
        {[&] { DWFSection::Factory().build(u"", u"", nullptr); },
         {"DWFModel::DWFSection::Factory::build"}},
        {[&] { DWFEPlotSection::Factory().build(u"", u"", nullptr); },
         {"DWFModel::DWFTypedSectionFactory<Section, Base>::build",
          "DWFCore::DWFString::DWFString"}},
        {[&] { page.buildInterface(); },
         {"DWFModel::DWFEPlotSection::buildInterface", "DWFCore::DWFString::DWFString"}},
        {[&] { page.addResource(std::move(resources.at(nextResource++))); },
         {"DWFModel::DWFResourceContainer::addResource", "DWFCore::DWFUUID::next", kFormatting,
          "DWFCore::DWFString::DWFString", "DWFCore::DWFString::operator="}},
        {[&] { node.setDisplayMode(DWFModelScene::eEdges); },
         {"DWFModel::DWFModelScene::setDisplayMode",
          "DWFModel::DWFContentPresentationModelViewNode::notify"}},
        {[&] { node.insertSceneChanges(recorded); },
         {"DWFModel::DWFContentPresentationModelViewNode::insertSceneChanges"}},
        {[&] { scoped.setCurrentInstanceID(u"next"); },
         {"DWFModel::DWFModelScene::setCurrentInstanceID",
          "DWFModel::DWFContentPresentationModelViewNode::notify"}},
        {[&] { recorded.getModelSceneChanges(replayed); },
         {"DWFModel::DWFContentPresentationModelViewNode::getModelSceneChanges",
          "DWFModel::DWFModelScene::setDisplayMode",
          "DWFModel::DWFContentPresentationModelViewNode::notify"}},
    };
    for (const auto& [work, operations] : cases) {
        // Sets, since many allocations of one work may fail in the same operation, and the order
        // in which the operations turn up does not matter.
        std::set<std::string> throwers, told;
        for (const std::string& operation : operations) told.insert(support::toldOf(operation));
        failEachAllocation(work, [&](const FaultyRun& run) {
            if (run.thrown) {
                throwers.insert(support::throwerOf([&] { std::rethrow_exception(run.thrown); }));
            }
        });
        // Equality checks both directions: an operation that is not listed must not be named, and
        // a listed one must have been named by at least one run.
        EXPECT_EQ(throwers, told) << operations.front();
    }
}

TEST(OutOfMemory, AnArchiveThatClosesWellIsWhole) {
    const support::ScratchDirectory directory;
    const DWFFile file((directory / "a.zip").c_str());
    const support::Bytes content = support::bytes({kText});
    const std::size_t openFiles = openFileCount();

    std::vector<ZipResult> results;
    // Four results at most come from the writer and one from closing, so with room for 5 no
    // push_back allocates. clear() keeps that room, and the failures therefore fall on the zip
    // code alone.
    results.reserve(5);
    const auto zip = [&] {
        results.clear();
        auto writer = zipLocal_OpenForWrite(file);
        if (writer) {
            results.push_back(writer->startEntry({"first", ZipMethod::Stored}));
            results.push_back(writer->startEntry({kName}));
            results.push_back(writer->write(content));
            results.push_back(zipLocal_WriteEntry(*writer));
        }
        // Called without a writer too, so that results has a last element even when opening
        // failed.
        results.push_back(zipLocal_Close(std::move(writer)));
    };
    failEachAllocation(zip, [&](const FaultyRun& run) {
        EXPECT_EQ(openFileCount(), openFiles) << run.number;
        if (run.thrown) {
            EXPECT_THAT(failureOf(run), StartsWith("DWFMemoryException"));
        } else if (run.failed) {
            // Without an exception, closing is what must tell that the archive is not whole. The
            // steps before it may fail as well, but a write that follows a failed startEntry must
            // not answer NoEntry, as if the caller had forgotten to start one.
            EXPECT_EQ(results.back(), ZipResult::StreamFailure) << run.number;
            EXPECT_THAT(results, testing::Not(testing::Contains(ZipResult::NoEntry))) << run.number;
        } else {
            EXPECT_THAT(results, testing::Each(ZipResult::Ok));
            // Read back only after a run without a fault. The member was started with no password
            // here, and unzipped(), which passes one, must still read it.
            EXPECT_EQ(unzipped(file), kText);
        }
    });
}

/// Fails each allocation of making a temporary file, writing it and reading it back, and checks
/// that no run leaves the file behind, nor a handle open.
void leavesNoTemporaryFile() {
    const support::TemporaryFiles temporary;
    const std::size_t openFiles = openFileCount();

    std::string content;
    const auto writeAndRead = [&] {
        // The file object is gone when this lambda ends, by return or by exception, so the
        // callback can expect no file and no handle of it.
        const auto file = DWFTempFile::Create(u"_faults_", true);
        file->getOutputStream().writeAll(kText.data(), kText.size());
        content = readToEnd(*file->getInputStream());
    };
    std::set<std::string> failures;
    failEachAllocation(writeAndRead, [&](const FaultyRun& run) {
        EXPECT_EQ(temporary.count(), 0U) << run.number;
        EXPECT_EQ(openFileCount(), openFiles) << run.number;
        // Holds in both directions: no failed allocation is passed over in silence, and nothing is
        // thrown without one.
        EXPECT_EQ(run.thrown != nullptr, run.failed) << run.number;
        failures.insert(failureOf(run));
    });

    // Assigned in the last step of the work, so it is filled only by a run that came through.
    EXPECT_EQ(content, kText);
    // A superset, because the run that throws nothing adds an empty string. Each message listed
    // must have come up in some run.
    EXPECT_THAT(failures, testing::IsSupersetOf({
                              "DWFMemoryException: Failed to allocate file descriptor",
                              "DWFMemoryException: Failed to allocate new stream",
                              "DWFMemoryException: Failed to allocate new temporary file object",
                              "DWFMemoryException: Failed to allocate input stream",
                              "DWFMemoryException: Failed to allocate new stream file descriptor",
                          }));
}

TEST(OutOfMemory, LeavesNoTemporaryFile) {
    leavesNoTemporaryFile();
}

// There a temporary file has a name, which more allocations follow.
TEST(OutOfMemory, LeavesNoTemporaryFileWithoutProc) {
    // The result holds a reason when the work could not be run without /proc. The test is then
    // skipped, so that it does not count as passed.
    const auto unavailable = support::withoutProc([] { leavesNoTemporaryFile(); });
    if (unavailable) GTEST_SKIP() << *unavailable;
}

}  // namespace
}  // namespace DWFCore
