/*
 * Writes a drawing as tab-separated text, a background line and then a line for each object
 * enumerated. The enumerator calls back once per object; the callback fetches the object's data,
 * looks up its layer and link, prints one line and frees the data. Which fields a line carries is
 * settled at compile time by the members that the object's description has. A failed kernel call
 * or allocation travels back as a result code, not as an exception.
 */
#include "dwfhost/listing.h"

#include <charconv>
#include <new>
#include <string>

#include "dwffilter/object_access.h"
#include "dwfhost/text.h"

namespace dwfhost {
namespace {

/// By the kind's number, from 1.
constexpr const char* kKindNames[] = {
    "point",  "line",   "rectangle",    "polyline", "beziers", "polygon", "ellipse",
    "circle", "arc",    "elliptic-arc", "pie",      "chord",   "path",    "text",
    "image",  "leader", "marker",       "contours", "spline",
};

// Red is in the lowest byte, so 0x0000FF gives "#FF0000".
std::string colorText(HostColor color) {
    char text[sizeof "#RRGGBB"];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", color & 0xFF, color >> 8 & 0xFF,
                  color >> 16 & 0xFF);
    return text;
}

// Nine significant digits hide rounding noise, so 0.1 + 0.2 prints as "0.3", and `std::to_chars`
// ignores the locale, so the decimal sign stays a point.
std::string numberText(double number) {
    constexpr int kDigits = 9;
    char text[32];
    // Adding zero turns a negative zero into a plain one.
    return {
        text,
        std::to_chars(text, std::end(text), number + 0.0, std::chars_format::general, kDigits).ptr};
}

// Color, a tab, then the points, as in "#FF0000", tab, "0,0 10,5". A description without a pen
// keeps color 0 and prints "#000000".
template <class Desc>
std::string placeText(const Desc& desc) {
    HostColor color = 0;
    if constexpr (requires { desc.pen; }) color = desc.pen.color;
    std::string text = colorText(color) + '\t';
    const char* separator = "";
    for (const VectorPoint& point : pointsOf(desc)) {
        text.append(separator).append(numberText(point.x)).append(",").append(numberText(point.y));
        separator = " ";
    }
    return text;
}

// Each attribute brings its own leading tab, so one that is left out leaves no empty column:
// radius 2.5 and pen style 0 without a link add "radius=2.5" and "style=0" alone.
template <class Desc>
std::string attributesText(const Desc& desc, std::u16string_view link) {
    std::string text;
    const auto add = [&](const char* key, double value) {
        text.append("\t").append(key).append("=").append(numberText(value));
    };
    constexpr bool kIsText = requires {
        desc.text;
    };
    constexpr bool kIsElliptic = requires {
        desc.majorRadius;
    };

    if constexpr (requires { desc.radius; }) add("radius", desc.radius);
    if constexpr (kIsElliptic) {
        add("major", desc.majorRadius);
        add("minor", desc.minorRadius);
    }
    if constexpr (requires { desc.sweep; }) {
        add("start", desc.start);
        add("sweep", desc.sweep);
    }
    // Rotation is in the header, so the kind of description decides whether it is printed.
    if constexpr (kIsElliptic || kIsText) add("rotation", desc.header.rotation);
    if constexpr (requires { desc.pen; }) add("style", static_cast<int>(desc.pen.style));
    if constexpr (kIsText) add("height", desc.height);
    if (!link.empty()) text += "\tlink=" + oneField(link);
    if constexpr (kIsText) text += "\ttext=" + oneField(desc.text);
    return text;
}

/// What the lines go to, and what reads them from the drawing.
struct Listing {
    const Kernels& kernels;
    std::FILE* output;
};

// `noexcept` because `printObject` must still free `data` afterwards, and no exception may unwind
// through the kernel's enumeration.
HostResult printData(VectorHandle* drawing, const ObjectHandle* object, ObjectData& data,
                     const Listing& listing) noexcept {
    LayerDesc layer;
    const WideChar* link = nullptr;
    const WideChar* linkText = nullptr;
    HostResult result = listing.kernels.describeLayer(drawing, &data.header.layer, &layer);
    if (result == HostResult::Success) {
        result = listing.kernels.getObjectLink(drawing, object, &link, &linkText);
    }
    if (result != HostResult::Success) return result;

    try {
        // The strings are all built before `fprintf` runs, so running out of memory leaves no
        // partial line. Kinds count from 1: a point, 1, takes entry 0.
        visitObject(object->kind, data, [&](const auto& desc) {
            std::fprintf(listing.output, "%s\t%s\t%s%s\n", oneField(layer.name).c_str(),
                         kKindNames[static_cast<int>(object->kind) - 1], placeText(desc).c_str(),
                         attributesText(desc, link).c_str());
        });
    } catch (const std::bad_alloc&) {
        return HostResult::OutOfMemory;
    }
    return HostResult::Success;
}

HostResult DWF_CALL printObject(VectorHandle* drawing, const ObjectHandle* object, void* user) {
    const Listing& listing = *static_cast<const Listing*>(user);
    ObjectData data;
    HostResult result = listing.kernels.getObjectData(drawing, object, object->kind, &data);
    if (result != HostResult::Success) return result;
    result = printData(drawing, object, data, listing);
    // Reached whether or not printing succeeded; only data that was fetched is freed.
    listing.kernels.freeObjectData(object->kind, &data);
    return result;
}

}  // namespace

HostResult printListing(const Kernels& kernels, VectorHandle& drawing, std::FILE* output) {
    std::fprintf(output, "background\t%s\n", colorText(drawing.background).c_str());
    // Lives on this stack frame, which is enough as `printObject` uses it only during the
    // enumeration.
    Listing listing{kernels, output};
    return kernels.enumObjects(&drawing, printObject, &listing, 0);
}

}  // namespace dwfhost
