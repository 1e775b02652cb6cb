#include "dwfcore/Exception.h"

#include <string>

#include <gmock/gmock.h>

#include "dwfcore/Memory.h"
#include "support/engine_failure.h"

namespace DWFCore {
namespace {

TEST(Exception, KnowsItsClassAndThePlaceOfTheThrow) {
    const int line = __LINE__ + 1;
    const DWFException& exception = DWFIOException(u"No such member");

    EXPECT_EQ(std::u16string(exception.className()), u"DWFIOException");
    EXPECT_EQ(std::u16string(exception.message()), u"No such member");
    EXPECT_THAT(exception.function(), testing::EndsWith("TestBody"));
    EXPECT_TRUE(std::u16string(exception.file()).ends_with(u"tests/dwfcore/ExceptionTest.cpp"));
    EXPECT_EQ(exception.line(), line);
}

TEST(Exception, KeepsTheFirst511CharactersOfAMessage) {
    const std::u16string tooLong(600, u'x');
    EXPECT_EQ(DWFIOException(tooLong.c_str()).message(), tooLong.substr(0, 511));
    EXPECT_EQ(DWFIOException(nullptr).message(), std::u16string());
}

TEST(Exception, TakesTheQualifiedNameFromASignature) {
    const struct {
        const char* signature;
        const char* name;
    } cases[] = {
        {"A::B::plain", "A::B::plain"},
        {"static const char* A::B::Encode(int, bool)", "A::B::Encode"},
        {"std::pair<int, int> A::List<K, V>::at(K) [with K = int]", "A::List<K, V>::at"},
        {"bool A::B::operator<(const A::B&) const", "A::B::operator<"},
        {"A::B::operator const char16_t*() const", "A::B::operator const char16_t*"},
    };
    for (const auto& [signature, name] : cases) {
        EXPECT_STREQ(DWFIOException(u"", signature, u"", 1).function(), name);
    }
}

TEST(Allocate, ReportsAFailureWithItsMessage) {
    struct Greedy {
        Greedy() { throw std::bad_alloc(); }
    };
    EXPECT_EQ(support::failureOf([] { allocate<Greedy>(u"No room"); }),
              "DWFMemoryException: No room");
}

}  // namespace
}  // namespace DWFCore
