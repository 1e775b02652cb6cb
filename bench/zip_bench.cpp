/*
 * Times the zip reader on one large member and on many small ones. The large member is set against
 * bare zlib inflating the same text and computing its CRC; the small ones are set against a tenth
 * as many, where linear growth gives a ratio near 10. Archives are made before the timed loops,
 * and `require` throws if the timed work did not deliver what it should.
 */
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#define ZLIB_CONST
#include <zlib.h>

#include "bench/ratio.h"
#include "dwfcore/zip/UnzippingInputStream.h"
#include "dwfcore/zip/ZipFileDescriptor.h"
#include "support/scratch_directory.h"
#include "support/zip_archive.h"

namespace {

using namespace DWFCore;
using support::Bytes;

constexpr std::size_t kMemberSize = 100'000'000;
constexpr std::size_t kReadSize = 65'536;
constexpr auto kUnzip = DWFZipFileDescriptor::Mode::Unzip;

void require(bool condition) {
    if (!condition) throw std::logic_error("the work timed gave a wrong result");
}

/// Text like that of a drawing, once as raw deflate data and once as the member of a file.
struct LargeMember {
    LargeMember() {
        std::minstd_rand random(1);
        std::string text;
        while (text.size() < kMemberSize) {
            text += "L " + std::to_string(random() % 9000) + ',' + std::to_string(random() % 9000);
        }
        // The loop can run past the size by part of a line; cutting back makes it exactly the
        // 100,000,000 bytes that both benchmarks require.
        text.resize(kMemberSize);
        deflated = support::rawDeflate(support::bytes({text}));
        file = DWFFile(directory.write("a.zip", support::zipArchive({{"page", text}})).c_str());
    }

    static const LargeMember& instance() {
        // Built on first use and then shared, so a run without these two benchmarks does not pay
        // for it. Both fetch it before their loops, which keeps the building out of the timing.
        static const LargeMember member;
        return member;
    }

    // Declared before `file` and so destroyed after it; the archive has to exist as long as `file`
    // is used.
    support::ScratchDirectory directory;
    Bytes deflated;
    DWFFile file;
};

void unzipLargeMember(benchmark::State& state) {
    const DWFFile& file = LargeMember::instance().file;
    Bytes buffer(kReadSize);
    for (auto _ : state) {
        // A new descriptor for each iteration, so opening the archive is part of the time.
        DWFZipFileDescriptor archive(file, kUnzip);
        archive.open();
        const auto member = archive.unzip(u"page", {});
        std::size_t total = 0;
        while (const std::size_t count = member->read(buffer.data(), kReadSize)) total += count;
        require(total == kMemberSize);
    }
}

void inflateLargeMember(benchmark::State& state) {
    const Bytes& deflated = LargeMember::instance().deflated;
    Bytes buffer(kReadSize);
    for (auto _ : state) {
        z_stream stream{};
        inflateInit2(&stream, -MAX_WBITS);
        // Assigning a pointer to const data compiles only because `ZLIB_CONST` is defined before
        // `zlib.h` is included.
        stream.next_in = deflated.data();
        stream.avail_in = static_cast<uInt>(deflated.size());
        uLong crc = 0;
        // Any status but `Z_OK` ends the loop, an error as well as the end of the data; the check
        // of `total_out` then tells a complete run from one that broke off.
        for (int status = Z_OK; status == Z_OK;) {
            stream.next_out = buffer.data();
            stream.avail_out = kReadSize;
            status = inflate(&stream, Z_NO_FLUSH);
            // Only the bytes just written count. With 65,536 at a time, 1,525 full buffers leave
            // 57,600 bytes for the last.
            crc = crc32_z(crc, buffer.data(), kReadSize - stream.avail_out);
        }
        // Without a use of the checksum, the compiler could drop work that the comparison depends
        // on.
        benchmark::DoNotOptimize(crc);
        require(stream.total_out == kMemberSize);
        inflateEnd(&stream);
    }
}

/// Gives `work` a file of `count` small members, in no order of name, and their names.
template <class Work>
bench::Work withMembers(int count, Work work) {
    return [=](benchmark::State& state) {
        std::minstd_rand random(1);
        std::vector<support::ZipMember> members;
        std::vector<DWFString> names;
        for (int i = 0; i < count; ++i) {
            // The generator does not repeat a value within these counts, so the names are
            // distinct, and their order is unrelated to their sorting.
            const std::string name = "section_" + std::to_string(random()) + "/page.w2d";
            // Stored and only seven bytes long, so the time goes to finding members and not to
            // unpacking them.
            members.push_back({name, "content", support::Packing::Stored});
            names.push_back(DWFString::FromUTF8(name));
        }
        const support::ScratchDirectory directory;
        const DWFFile file(directory.write("a.zip", support::zipArchive(members)).c_str());
        for (auto _ : state) work(file, names);
    };
}

void locateEach(const DWFFile& file, const std::vector<DWFString>& names) {
    DWFZipFileDescriptor archive(file, kUnzip);
    // Opened once for all names, so the time is one opening and `names.size()` lookups.
    archive.open();
    for (const DWFString& name : names) require(archive.locate(name));
}

void reopenForEach(const DWFFile& file, const std::vector<DWFString>& names) {
    // The one thing that the descriptors share: it is declared outside the loop and handed to each
    // `openIndexed`, while the descriptor itself is new for each name.
    DWFZipFileIndex index;
    for (const DWFString& name : names) {
        DWFZipFileDescriptor archive(file, kUnzip);
        archive.openIndexed(index);
        // Room for the whole seven-byte content, though a read of at least one byte is enough to
        // pass.
        char content[16];
        require(archive.unzip(name, {})->read(content, sizeof content) > 0);
    }
}

const bench::Ratio unzipping("Unzip a 100 MB member / inflate and crc32", 1.3, unzipLargeMember,
                             inflateLargeMember);
const bench::Ratio locating("Open and locate 50,000 members / 5,000", 12,
                            withMembers(50'000, locateEach), withMembers(5'000, locateEach));
const bench::Ratio reopening("Reopen and unzip 20,000 members / 2,000", 12,
                             withMembers(20'000, reopenForEach), withMembers(2'000, reopenForEach));

}  // namespace
