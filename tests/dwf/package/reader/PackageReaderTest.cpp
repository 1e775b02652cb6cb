/*
 * Checks how a package reader identifies its input, extracts members and keeps temporary copies of
 * them. Identification is tested with files and in-memory streams, with real archives and with
 * bare headers. The PackageCache tests then follow a member that is extracted with caching on: a
 * copy is used once it was read completely, costs one open file and disappears with the reader.
 * They overwrite the package file or count open and temporary files to tell whether the copy or
 * the archive was read.
 */
#include "dwf/package/reader/PackageReader.h"

#include <sys/resource.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "dwf/package/Interface.h"
#include "dwf/package/Resource.h"
#include "dwfcore/zip/ZipFileDescriptor.h"
#include "platform/finally.h"
#include "support/engine_failure.h"
#include "support/open_files.h"
#include "support/package.h"
#include "support/streams.h"
#include "support/temporary_files.h"
#include "support/without_proc.h"
#include "support/xml.h"

namespace DWFModel {
namespace {

using namespace DWFCore;
using support::failureOf;
using support::PackageFile;
using support::readToEnd;

const std::string kEPlotId = DWFString(kEPlotInterface.id).toUTF8();
const std::string kEModelId = DWFString(kEModelInterface.id).toUTF8();
const support::Members kManifestOnly = {{"manifest.xml", "<Manifest/>"}};

/// "type version typeInfo", or the failure.
std::string infoOf(DWFPackageReader&& reader) {
    DWFPackageReader::PackageInfo info;
    std::string failure = failureOf([&] { reader.getPackageInfo(info); });
    if (!failure.empty()) return failure;
    // The type is written as its number. Without type information the text ends in a blank, as in
    // "3 55 ", and the expected strings have to keep it.
    return std::to_string(static_cast<int>(info.type)) + " " + std::to_string(info.version) + " " +
           info.typeInfo.toUTF8();
}

TEST(PackageReader, ClassifiesInputThatIsNoArchiveByItsHeader) {
    // The version joins the two digits on either side of the point: "06.01" gives 601 and "00.55"
    // gives 55. A digit, point or bracket out of place gives type 5 and version 0, even if the
    // text is twelve characters long like "(DWF V6.00) ". A well-formed "(W2D V05.50)" also gives
    // type 5, but keeps its version.
    const std::pair<std::string, const char*> cases[] = {
        {"(DWF V00.55)", "3 55 "},  {"(DWF V06.00)", "0 600 "}, {"(W2D V06.01)", "2 601 "},
        {"(W2D V05.50)", "5 550 "}, {"(DWF V6.00) ", "5 0 "},   {"(DWF V06,00)", "5 0 "},
        {"(DWF V06.0x)", "5 0 "},   {"(DWF V06.00 ", "5 0 "},   {"Something else", "5 0 "},
    };
    const PackageFile package(kManifestOnly);
    for (const auto& [header, info] : cases) {
        // The padding makes the input longer than the header, so that a case can fail by its
        // header alone and not by its length.
        const std::string content = header + std::string(100, ' ');
        package.overwrite(content);
        DWFBufferInputStream stream(content.data(), content.size());
        EXPECT_EQ(infoOf(DWFPackageReader(package.file())), info) << header;
        EXPECT_EQ(infoOf(DWFPackageReader(stream)), info) << header;
    }
}

TEST(PackageReader, RefusesInputShorterThanAHeader) {
    struct NeverAnArchive : DWFPackageReader {
        using DWFPackageReader::DWFPackageReader;
        std::unique_ptr<DWFZipFileDescriptor> _open() override {
            // This exception tells the reader that the input is no archive. It then goes on to the
            // header, and the test reaches the length check there.
            throw DWFInvalidTypeException(u"");
        }
    };
    const PackageFile package(kManifestOnly);
    package.overwrite("(DWF V06.00");
    // Eleven characters, one short of a complete header.
    DWFBufferInputStream stream("(DWF V06.00", 11);

    EXPECT_EQ(infoOf(DWFPackageReader(package.file())),
              "DWFIOException: Failed to open zip archive for unzipping");
    EXPECT_EQ(infoOf(NeverAnArchive(package.file())), "DWFIOException: Invalid DWF file");
    EXPECT_EQ(infoOf(NeverAnArchive(stream)), "DWFIOException: Invalid DWF stream");
}

TEST(PackageReader, ProbesAnArchiveForItsKindAndForEncryption) {
    // The eModel member comes first in the archive, yet ePlot is the one reported when both are
    // present.
    const support::Members both = {{kEModelId + ".TYPEINFO", "x"}, {kEPlotId + ".TYPEINFO", "x"}};
    // Type members count from version 06.01 on: the same two give no type information under 06.00.
    // Encryption changes type 0 to 1 when a type member or the manifest is encrypted, but not for
    // the member called other. Without a header, the encrypted manifest alone gives type 4 and
    // version 0.
    const struct {
        support::Members members;
        const char *header, *options;
        std::string info;
    } cases[] = {
        {both, "(DWF V06.00)", "", "0 600 "},
        {both, "(DWF V06.01)", "", "0 601 " + kEPlotId},
        {{both[0]}, "(DWF V06.01)", "-P secret", "1 601 " + kEModelId},
        {kManifestOnly, "(DWF V06.01)", "-P secret", "1 601 "},
        {{{"other", "x"}}, "(DWF V06.00)", "-P secret", "0 600 "},
        {kManifestOnly, "", "-P secret", "4 0 "},
    };
    for (const auto& [members, header, options, info] : cases) {
        const PackageFile package(members, header, options);
        EXPECT_EQ(infoOf(DWFPackageReader(package.file())), info);
    }
}

TEST(PackageReader, ExtractsMembersSideBySideWithItsPassword) {
    const std::string text(100'000, 't');
    const PackageFile package({{"s/a", text}, {"b", text + "b"}}, "(DWF V06.00)", "-0 -P secret");
    const std::string content = package.content();
    DWFBufferInputStream stream(content.data(), content.size());
    DWFPackageReader fromFile(package.file(), u"secret"), fromStream(stream, u"secret");

    for (DWFPackageReader* reader : {&fromFile, &fromStream}) {
        // The member is stored as "s/a"; a backslash in the request finds it as well.
        const auto first = reader->extract(u"s\\a", false);
        char start;
        first->read(&start, 1);
        // Reads all of b while the first stream stands after one byte. The other 99,999 bytes must
        // then follow unchanged, so each stream needs a position of its own, even where both come
        // from a single input stream.
        EXPECT_EQ(readToEnd(*reader->extract(u"b", false)), text + "b");
        EXPECT_EQ(start + readToEnd(*first), text);
        EXPECT_EQ(failureOf([&] { reader->extract(u"c", true); }),
                  "DWFDoesNotExistException: Requested archive not found in DWF package");
    }
}

TEST(PackageReader, TellsTheSizeOfAMemberWithoutReadingIt) {
    const PackageFile package({{"s/a", std::string(100'000, 't')}, {"b", ""}}, "(DWF V06.00)",
                              "-P secret");
    DWFPackageReader reader(package.file());  // Without the password nothing could be read.

    EXPECT_EQ(reader.memberSize(u"s\\a"), 100'000U);
    // A leading slash is ignored, and an empty member has size 0, which is not an error.
    EXPECT_EQ(reader.memberSize(u"/b"), 0U);
    EXPECT_EQ(failureOf([&] { (void)reader.memberSize(u"c"); }),
              "DWFDoesNotExistException: Requested archive not found in DWF package");
}

// Holds a package with one ten-byte member. The reader is declared last, so it is created after
// the temporary directory is in place and destroyed before it, and it sits behind a pointer so
// that a test can end it early.
class PackageCache : public testing::Test {
protected:
    // Signed, so that it can be compared with sums and limits without mixing signed and unsigned
    // numbers.
    static std::ptrdiff_t openFiles() { return std::ptrdiff_t(support::openFileCount()); }

    // Stored without compression, so the ten characters stand literally in the file, where
    // KeepsNoCopyOfADamagedMember looks for them.
    const PackageFile package{{{"page", "0123456789"}}, "(DWF V06.00)", "-0"};
    const support::TemporaryFiles temporaryFiles;
    std::unique_ptr<DWFPackageReader> reader = std::make_unique<DWFPackageReader>(package.file());
};

TEST_F(PackageCache, ServesAWholeCopyWithoutTheArchiveAndHoldsOneHandleOnIt) {
    const std::ptrdiff_t before = openFiles();
    EXPECT_EQ(readToEnd(*reader->extract(u"page", true)), "0123456789");
    EXPECT_EQ(openFiles(), before + 1);

    package.overwrite("gone");
    // The archive is no longer readable, so these bytes can only come from the copy. It is used
    // even though this call does not ask for caching.
    EXPECT_EQ(readToEnd(*reader->extract(u"page", false)), "0123456789");
    // Where /proc is absent, the copy has a name until the reader goes.
    EXPECT_EQ(temporaryFiles.count(), support::procIsMounted() ? 0u : 1u);
    reader.reset();
    EXPECT_EQ(openFiles(), before);
    EXPECT_EQ(temporaryFiles.count(), 0u);
}

TEST_F(PackageCache, ReadsTheMemberItselfWhenNoCopyCanBeMade) {
    std::filesystem::remove_all(temporaryFiles.path());
    EXPECT_EQ(readToEnd(*reader->extract(u"page", true)), "0123456789");

    package.overwrite("gone");
    // Fails because nothing was kept from the read before. If a copy existed, this call would
    // succeed.
    EXPECT_THROW(reader->extract(u"page", true), DWFException);
}

TEST_F(PackageCache, NeverServesAHalfReadCopyAndItsStreamOutlivesEverything) {
    const auto half = reader->extract(u"page", true);
    char start[5];
    // Takes five of the ten bytes, which leaves the copy incomplete while the next extraction asks
    // for the same member.
    half->read(start, sizeof start);

    EXPECT_EQ(readToEnd(*reader->extract(u"page", true)), "0123456789");
    reader.reset();
    // The stream continues at its own position after the reader is gone, with the five bytes that
    // remain.
    EXPECT_EQ(readToEnd(*half), "56789");
    EXPECT_EQ(temporaryFiles.count(), 0u);
}

TEST_F(PackageCache, KeepsNoCopyOfADamagedMember) {
    std::string content = package.content();
    // Changes one byte without changing the length, so the archive's structure stays intact and
    // the member no longer matches its checksum.
    content[content.find("0123456789")] = 'x';
    package.overwrite(content);

    // The second attempt must fail too; a copy kept from the first would deliver the damaged bytes
    // without a complaint.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const auto stream = reader->extract(u"page", true);
        EXPECT_THROW(readToEnd(*stream), DWFIOException);
        EXPECT_EQ(temporaryFiles.count(), 0u);
    }
}

TEST_F(PackageCache, HoldsAQuarterOfTheFilesThatTheProcessMayOpenAtMost) {
    support::Members members;
    for (int number = 0; number < 100; ++number) {
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
// GCC 12 warns falsely of overlapping copies in a literal added to a string it inlines.
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
        members.emplace_back("m" + std::to_string(number), "content " + std::to_string(number));
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
    }
    const PackageFile many(members, "(DWF V06.00)", "-0");
    // The new reader is built first and the old one then destroyed, both before the open files are
    // counted.
    reader = std::make_unique<DWFPackageReader>(many.file());

    rlimit usual{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &usual), 0);
    const std::ptrdiff_t before = openFiles();
    // Lowers the soft limit and keeps the hard one, because a process without privileges could not
    // raise the hard limit again. With 8 files open before, the limit is 48 and at most 12 copies
    // may stay open.
    const rlimit lowered{static_cast<rlim_t>(before) + 40, usual.rlim_max};
    {
        // Set up before the limit changes, so it is restored even when the assertion below leaves
        // the function.
        const platform::Finally restore([&] { setrlimit(RLIMIT_NOFILE, &usual); });
        ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &lowered), 0);
        // The second pass asks for members whose copies may have been given up meanwhile. All 100
        // must still be right.
        for (int pass = 0; pass < 2; ++pass) {
            for (const auto& [name, content] : members) {
                EXPECT_EQ(readToEnd(*reader->extract(DWFString(name.c_str()), true)), content);
            }
        }
    }
    // Counted under the usual limit again, so that no descriptor above the lowered one is missed.
    EXPECT_LE(openFiles(), before + std::ptrdiff_t(lowered.rlim_cur / 4));
}

TEST_F(PackageCache, AResourceGivesAnAttachedStreamOnceThenItsMemberWhileTheReaderLives) {
    DWFResource resource(reader.get());
    // The request path does not change which member is read: the href "page" still decides.
    support::readElement(resource, "<e href='page'/>").setRequestPath(u"other", u"path");
    resource.attachStream(std::make_unique<DWFBufferInputStream>("own", 3));

    EXPECT_EQ(readToEnd(*resource.getInputStream(true)), "own");
    // Counted after the attached stream is used up, so the one additional file is the copy of the
    // member.
    const std::ptrdiff_t before = openFiles();
    EXPECT_EQ(readToEnd(*resource.getInputStream(true)), "0123456789");
    EXPECT_EQ(openFiles(), before + 1);
    reader.reset();
    // The resource was given a plain pointer, yet it notices that the reader is gone and returns
    // null.
    EXPECT_FALSE(resource.getInputStream(true));
}

}  // namespace
}  // namespace DWFModel
