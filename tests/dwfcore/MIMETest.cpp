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

TEST(MIME, GivesEveryTypeItsExtension) {
    const std::pair<const char16_t*, const char16_t*> table[] = {
        {u"model/vnd.dwf", u"dwf"},
        {u"application/x-dwf", u"dwf"},
        {u"drawing/x-dwf", u"dwf"},
        {u"application/x-w2d", u"w2d"},
        {u"application/x-w3d", u"w3d"},
        {u"application/x-dsd", u"dsd"},
        {u"application/x-dwg-state", u"pia"},
        {u"image/bmp", u"bmp"},
        {u"image/cals", u"cals"},
        {u"image/flic", u"flc"},
        {u"image/gif", u"gif"},
        {u"image/ig4", u"ig4"},
        {u"image/jpeg", u"jpg"},
        {u"image/pcx", u"pcx"},
        {u"image/pict", u"pct"},
        {u"image/png", u"png"},
        {u"image/rlc", u"rlc"},
        {u"image/targa", u"tga"},
        {u"image/tiff", u"tif"},
        {u"text/plain", u"txt"},
        {u"text/xml", u"xml"},
        {u"application/x-font", u"ef_"},
        // Only the types that are not DWF have a variant.
        {u"application/x-w2d-s", u"w2d_s"},
        {u"application/x-w3d-s", u"w3d_s"},
        {u"application/x-dsd-s", u"dsd_s"},
        {u"application/x-dwg-state-s", u"pia_s"},
        {u"image/bmp-s", u"bmp_s"},
        {u"image/cals-s", u"cals_s"},
        {u"image/flic-s", u"flc_s"},
        {u"image/gif-s", u"gif_s"},
        {u"image/ig4-s", u"ig4_s"},
        {u"image/jpeg-s", u"jpg_s"},
        {u"image/pcx-s", u"pcx_s"},
        {u"image/pict-s", u"pct_s"},
        {u"image/png-s", u"png_s"},
        {u"image/rlc-s", u"rlc_s"},
        {u"image/targa-s", u"tga_s"},
        {u"image/tiff-s", u"tif_s"},
        {u"text/plain-s", u"txt_s"},
        {u"text/xml-s", u"xml_s"},
        {u"application/x-font-s", u"ef_s"},
        {u"model/vnd.dwf-s", nullptr},
        {u"drawing/x-dwf-s", nullptr},
    };
    for (const auto& [type, extension] : table) {
        EXPECT_EQ(DWFString(DWFMIME::LookupExtension(type)), extension) << DWFString(type).toUTF8();
    }
}

}  // namespace
}  // namespace DWFCore
