/*
 * Finds a file extension for a type name by a linear search of a constant table. A type that ends
 * in the suffix is looked up without it, and the suffix then decides which of the row's two
 * extensions is returned.
 */
#include "dwfcore/MIME.h"

namespace DWFCore {
namespace {

struct FileType {
    std::u16string_view type;
    const char16_t* extension;
    const char16_t* variantExtension;  ///< For the type with `kVariantSuffix`, if there is one.
};

constexpr std::u16string_view kVariantSuffix = u"-s";

constexpr FileType kFileTypes[] = {
    {u"model/vnd.dwf", u"dwf", nullptr},
    {u"application/x-dwf", u"dwf", nullptr},
    {u"drawing/x-dwf", u"dwf", nullptr},
    {u"application/x-w2d", u"w2d", u"w2d_s"},
    {u"application/x-w3d", u"w3d", u"w3d_s"},
    {u"application/x-dsd", u"dsd", u"dsd_s"},
    {u"application/x-dwg-state", u"pia", u"pia_s"},
    {u"image/bmp", u"bmp", u"bmp_s"},
    {u"image/cals", u"cals", u"cals_s"},
    {u"image/flic", u"flc", u"flc_s"},
    {u"image/gif", u"gif", u"gif_s"},
    {u"image/ig4", u"ig4", u"ig4_s"},
    {u"image/jpeg", u"jpg", u"jpg_s"},
    {u"image/pcx", u"pcx", u"pcx_s"},
    {u"image/pict", u"pct", u"pct_s"},
    {u"image/png", u"png", u"png_s"},
    {u"image/rlc", u"rlc", u"rlc_s"},
    {u"image/targa", u"tga", u"tga_s"},
    {u"image/tiff", u"tif", u"tif_s"},
    {u"text/plain", u"txt", u"txt_s"},
    {u"text/xml", u"xml", u"xml_s"},
    {u"application/x-font", u"ef_", u"ef_s"},
};

}  // namespace

const char16_t* DWFMIME::LookupExtension(DWFTextView type) {
    const bool variant = type.ends_with(kVariantSuffix);
    // The table lists plain types only: `image/png-s` is cut to `image/png` and yields `png_s`,
    // while `image/png` itself yields `png`.
    if (variant) type.remove_suffix(kVariantSuffix.size());

    for (const FileType& known : kFileTypes) {
        // A known type whose row has no variant, as with `model/vnd.dwf-s`, gives null, just as an
        // unknown type does.
        if (known.type == type) return variant ? known.variantExtension : known.extension;
    }
    return nullptr;
}

}  // namespace DWFCore
