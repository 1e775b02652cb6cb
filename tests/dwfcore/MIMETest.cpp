#include "dwfcore/MIME.h"

#include <gtest/gtest.h>

namespace DWFCore {
namespace {

TEST(MIME, KnowsTypesByTheirExactSpelling) {
    const std::pair<const char16_t*, const char16_t*> cases[] = {
        {u"application/x-w2d", u"w2d"},
        {u"drawing/x-dwf", u"dwf"},
        {u"image/tiff-s", u"tif_s"},
        {u"application/x-font", u"ef_"},
        {u"application/x-font-s", u"ef_s"},
        {u"Application/X-W2D", nullptr},
        {u"application/x-dwf-s", nullptr},
        {u"image/png-s-s", nullptr},
        {nullptr, nullptr},
    };
    for (const auto& [type, extension] : cases) {
        EXPECT_EQ(DWFString(DWFMIME::LookupExtension(type)), extension) << DWFString(type).toUTF8();
    }
}

}  // namespace
}  // namespace DWFCore
