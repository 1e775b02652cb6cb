/*
 * Checks what an engine exception tells about itself: class, message, function, file and line. The
 * function name is cut out of a compiler's signature, and the long table makes many operations
 * fail to see that the name reported is the one a caller would recognise. A last test covers
 * allocate(), which turns a failed allocation into an engine exception.
 */
#include "dwfcore/Exception.h"

#include <functional>
#include <string>

#include <gmock/gmock.h>

#include "dwfcore/BufferInputStream.h"
#include "dwfcore/BufferOutputStream.h"
#include "dwfcore/ChainedSkipList.h"
#include "dwfcore/FileStreams.h"
#include "dwfcore/Memory.h"
#include "dwfcore/MonitoredInputStream.h"
#include "dwfcore/SkipList.h"
#include "dwfcore/StreamFileDescriptor.h"
#include "dwfcore/Vector.h"
#include "dwfcore/win32/UUIDImpl_Win32.h"
#include "dwfcore/zip/UnzippingInputStream.h"
#include "dwfcore/zip/ZipFileDescriptor.h"
#include "support/engine_failure.h"
#include "support/scratch_directory.h"
#include "support/zip_archive.h"

namespace DWFCore {
namespace {

TEST(Exception, KnowsItsClassAndThePlaceOfTheThrow) {
    // The throw must stay on the line right after this one, or the expected number is wrong. The
    // reference keeps the temporary exception alive to the end of the test.
    const int line = __LINE__ + 1;
    const DWFException& exception = DWFIOException(u"No such member");

    EXPECT_EQ(std::u16string(exception.className()), u"DWFIOException");
    EXPECT_EQ(std::u16string(exception.message()), u"No such member");
    // The test framework puts its own class name in front, so just the end is compared.
    EXPECT_THAT(exception.function(), testing::EndsWith("TestBody"));
    EXPECT_TRUE(std::u16string(exception.file()).ends_with(u"tests/dwfcore/ExceptionTest.cpp"));
    EXPECT_EQ(exception.line(), line);
}

TEST(Exception, KeepsTheFirst511CharactersOfAMessage) {
    // A longer message is cut without an error, and a null message counts as an empty one.
    const std::u16string tooLong(600, u'x');
    EXPECT_EQ(DWFIOException(tooLong.c_str()).message(), tooLong.substr(0, 511));
    EXPECT_EQ(DWFIOException(nullptr).message(), std::u16string());
}

TEST(Exception, TakesTheQualifiedNameFromASignature) {
    // The return type, the parameters and anything after them are dropped. A space normally ends
    // the return type, but not inside template brackets, as in "std::pair<int, int>", nor after
    // "operator", whose conversions have spaces in their names. The "<" of "operator<" opens no
    // bracket, and a signature without parentheses is kept to its end.
    const struct {
        const char* signature;
        const char* name;
    } cases[] = {
        {"A::B::plain", "A::B::plain"},
        {"static const char* A::B::Encode(int, bool)", "A::B::Encode"},
        {"std::pair<int, int> A::List<K, V>::at(K) [with K = int]", "A::List<K, V>::at"},
        {"bool A::B::operator<(const A::B&) const", "A::B::operator<"},
        {"A::B::operator const char16_t*() const", "A::B::operator const char16_t*"},
        {"operator const char16_t *", "operator const char16_t *"},
    };
    for (const auto& [signature, name] : cases) {
        EXPECT_STREQ(DWFIOException(u"", signature, u"", 1).function(), name);
    }
}

// Builds one object for each way to fail, then runs the operations on them. An operation that
// leaves its check to a shared helper must still be the one named, so that the report points to
// the call that went wrong.
TEST(Exception, NamesTheOperationThatWasCalledNotItsHelper) {
    const support::ScratchDirectory directory;
    const DWFFile missing((directory.path() / "missing").c_str());
    const DWFFile present(directory.write("present", "bytes").c_str());
    // Holds its text as fixed ASCII, so the operations tried on it below, which need UTF-16 text,
    // throw.
    const DWFString ascii = DWFString::FromFixedASCII("ascii");
    char byte = 0;
    DWFString text = u"text";
    DWFFileInputStream input;
    DWFFileOutputStream output;
    // Three descriptors for three states: never opened, already open, and naming a file that does
    // not exist.
    DWFStreamFileDescriptor closed(present, u"rb");
    DWFStreamFileDescriptor opened(present, u"rb");
    opened.open();
    DWFStreamFileDescriptor absent(missing, u"rb");
    // Has no source stream, so whatever needs one fails.
    DWFMonitoredInputStream monitored(nullptr);
    // The second number is the limit: the 21 bytes of `many` are one more than the 20 it accepts.
    DWFBufferOutputStream bounded(16, 20);
    const char many[21] = {};
    DWFOrderedVector<int> vector;
    DWFSkipList<int, int> list;
    DWFChainedSkipList<int, int, int> chains;
    // The list is empty, so the iterator has neither a key nor a value to give.
    const auto chained = chains.iterator();
    const support::Bytes archive = support::zipArchive({{"m", "content"}});
    DWFBufferInputStream archiveStream(archive);
    // This descriptor stays closed, while `zip` on the same archive is opened, so that using one
    // too early and opening one twice can both be tried.
    DWFZipFileDescriptor unopened(archiveStream);
    DWFZipFileDescriptor zip(archiveStream);
    zip.open();
    DWFUnzippingInputStream unzipping(nullptr);
    DWFZipFileIndex index;
    // The source of UUIDs is passed in, so a failure can be produced here without depending on the
    // platform.
    DWFUUIDImpl_Win32 noUuids([](platform::Uuid&) { return platform::UuidStatus::Unavailable; });

    // Names inside templates are expected with their parameters, such as K1, and not with the
    // types used here.
    const std::string kChainedIterator =
        "DWFCore::DWFChainedSkipList<K1, K2, V, Equal1, Equal2, Less1, Less2>::"
        "BasicIterator<Value, ChainPosition, ChainIterator>::";
    // Pairs a failing call with the function its exception must name. The calls run later, in the
    // loop, and work on the objects above by reference. Some functions appear twice because they
    // can fail in different ways: open() on a missing file and on a descriptor already open, for
    // instance. A missing member is reported by the unzipping stream's open(), even though the
    // call went to the descriptor's unzip().
    const std::pair<std::function<void()>, std::string> cases[] = {
        {[] { DWFString::Find(u"text", u'x', -1); }, "DWFCore::DWFString::Find"},
        {[] { DWFString::Find(u"text", u"x", -1); }, "DWFCore::DWFString::Find"},
        {[&] { text.find(u"x", -1); }, "DWFCore::DWFString::find"},
        {[&] { ascii.find(u"x"); }, "DWFCore::DWFString::find"},
        {[&] { ascii.view(); }, "DWFCore::DWFString::view"},
        {[&] { ascii.c_str(); }, "DWFCore::DWFString::c_str"},
        {[&] { static_cast<void>(static_cast<const char16_t*>(ascii)); },
         "DWFCore::DWFString::operator const char16_t*"},
        {[&] { ascii.substring(1); }, "DWFCore::DWFString::substring"},
        {[&] { DWFString(ascii).append(u"x"); }, "DWFCore::DWFString::append"},
        {[&] { static_cast<void>(text < ascii); }, "DWFCore::DWFString::operator<"},
        {[&] { input.attach(nullptr); }, "DWFCore::DWFFileInputStream::attach"},
        {[&] { input.available(); }, "DWFCore::DWFFileInputStream::available"},
        {[&] { input.read(&byte, 1); }, "DWFCore::DWFFileInputStream::read"},
        {[&] { input.seek(Whence::Start, 0); }, "DWFCore::DWFFileInputStream::seek"},
        {[&] { output.attach(nullptr); }, "DWFCore::DWFFileOutputStream::attach"},
        {[&] { output.flush(); }, "DWFCore::DWFFileOutputStream::flush"},
        {[&] { output.write(&byte, 1); }, "DWFCore::DWFFileOutputStream::write"},
        {[&] { absent.open(); }, "DWFCore::DWFStreamFileDescriptor::open"},
        {[&] { opened.open(); }, "DWFCore::DWFStreamFileDescriptor::open"},
        {[&] { opened.adopt({}); }, "DWFCore::DWFStreamFileDescriptor::adopt"},
        {[&] { absent.adopt({}); }, "DWFCore::DWFStreamFileDescriptor::adopt"},
        {[&] { closed.size(); }, "DWFCore::DWFStreamFileDescriptor::size"},
        {[&] { closed.read(&byte, 1); }, "DWFCore::DWFStreamFileDescriptor::read"},
        {[&] { closed.seek(Whence::Start, 0); }, "DWFCore::DWFStreamFileDescriptor::seek"},
        {[&] { closed.write(&byte, 1); }, "DWFCore::DWFStreamFileDescriptor::write"},
        {[&] { closed.flush(); }, "DWFCore::DWFStreamFileDescriptor::flush"},
        {[&] { monitored.available(); }, "DWFCore::DWFMonitoredInputStream::available"},
        {[&] { monitored.read(&byte, 1); }, "DWFCore::DWFMonitoredInputStream::read"},
        {[&] { monitored.seek(Whence::Start, 0); }, "DWFCore::DWFMonitoredInputStream::seek"},
        {[&] { bounded.write(many, sizeof many); }, "DWFCore::DWFBufferOutputStream::write"},
        {[&] { vector[0]; }, "DWFCore::DWFVector<T, Less, Equal>::operator[]"},
        {[&] { std::as_const(vector)[0]; }, "DWFCore::DWFVector<T, Less, Equal>::operator[]"},
        {[&] { vector.front(); }, "DWFCore::DWFVector<T, Less, Equal>::front"},
        {[&] { vector.back(); }, "DWFCore::DWFVector<T, Less, Equal>::back"},
        {[&] { vector.eraseAt(0); }, "DWFCore::DWFVector<T, Less, Equal>::eraseAt"},
        {[&] { list.key(0); }, "DWFCore::DWFSkipList<K, V, Equal, Less>::key"},
        {[&] { list.value(0); }, "DWFCore::DWFSkipList<K, V, Equal, Less>::value"},
        {[&] { chained->key(); }, kChainedIterator + "key"},
        {[&] { chained->value(); }, kChainedIterator + "value"},
        {[&] { unopened.read(&byte, 1); }, "DWFCore::DWFZipFileDescriptor::read"},
        {[&] { unopened.seek(Whence::Start, 0); }, "DWFCore::DWFZipFileDescriptor::seek"},
        {[&] { unopened.locate(u"m"); }, "DWFCore::DWFZipFileDescriptor::locate"},
        {[&] { unopened.unzip(u"m", {}); }, "DWFCore::DWFZipFileDescriptor::unzip"},
        {[&] { unzipping.available(); }, "DWFCore::DWFUnzippingInputStream::available"},
        {[&] { unzipping.read(&byte, 1); }, "DWFCore::DWFUnzippingInputStream::read"},
        {[&] { unzipping.open(u"m", {}); }, "DWFCore::DWFUnzippingInputStream::open"},
        {[&] { zip.unzip(u"missing", {}); }, "DWFCore::DWFUnzippingInputStream::open"},
        {[&] { zip.open(); }, "DWFCore::DWFZipFileDescriptor::open"},
        {[&] { zip.openIndexed(index); }, "DWFCore::DWFZipFileDescriptor::openIndexed"},
        {[&] { noUuids.uuid(true); }, "DWFCore::DWFUUIDImpl_Win32::uuid"},
        {[&] { noUuids.next(true); }, "DWFCore::DWFUUIDImpl_Win32::next"},
    };
    // Compilers space the name of a conversion differently.
    const auto unspaced = [](std::string name) {
        std::erase(name, ' ');
        return name;
    };
    // The expected name is printed with a failure, since the line number is the same for all
    // cases.
    for (const auto& [work, operation] : cases) {
        EXPECT_EQ(unspaced(support::throwerOf(work)), unspaced(support::toldOf(operation)))
            << operation;
    }
}

TEST(Allocate, ReportsAFailureWithItsMessage) {
    // Throws from its constructor what a failed allocation would throw, so the test needs no real
    // shortage of memory.
    struct Greedy {
        Greedy() { throw std::bad_alloc(); }
    };
    EXPECT_EQ(support::failureOf([] { allocate<Greedy>(u"No room"); }),
              "DWFMemoryException: No room");
}

}  // namespace
}  // namespace DWFCore
