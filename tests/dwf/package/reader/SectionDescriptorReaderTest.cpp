/*
 * Runs descriptor documents through the reader for each kind of section and compares the words
 * that a Recorder notes for what it was provided. The document from everythingIn holds something
 * for every flag, so switching on one bit at a time shows what that bit controls. Further tests
 * cover wrong roots, elements in the wrong place, what remains of an unfinished document, and
 * filters, which are asked before the reader itself.
 */
#include <gtest/gtest.h>

#include "dwf/package/Bookmark.h"
#include "dwf/package/FontResource.h"
#include "dwf/package/ImageResource.h"
#include "dwf/package/Paper.h"
#include "dwf/package/Units.h"
#include "dwf/package/reader/TypedDescriptorReaders.h"
#include "support/xml.h"

namespace DWFModel {
namespace {

using support::parseXML;
template <class T>
using Owned = std::unique_ptr<T>;

/// "name(child,child)".
std::string outline(const DWFBookmark& bookmark) {
    // Gets an opening bracket with the first child and a comma with each later one, and so stays
    // empty for a leaf. A child is written by the same function, which gives nested brackets such
    // as "r(A(A1),B)".
    std::string children;
    for (const auto& child : bookmark.children()) {
        children.append(children.empty() ? "(" : ",").append(outline(*child));
    }
    return bookmark.name().toUTF8() + children + (children.empty() ? "" : ")");
}

/// Notes a word for each thing provided, and passes the thing on.
template <class Reader>
struct Recorder : Reader {
    using Reader::Reader;

    // Takes the value by reference and moves it out, so the same function serves names, numbers
    // and owning pointers.
    template <class Value>
    Value note(const std::string& word, Value& value) {
        log += (log.empty() ? "" : " ") + word;
        return std::move(value);
    }

    const char* provideName(const char* name) override { return note("name", name); }
    const char* provideObjectId(const char* id) override { return note("id", id); }
    double provideVersion(double version) override { return note("version", version); }
    double providePlotOrder(double order) override { return note("order", order); }
    std::uint32_t provideColor(std::uint32_t color) override { return note("color", color); }
    Owned<DWFPaper> providePaper(Owned<DWFPaper> paper) override { return note("paper", paper); }
    Owned<DWFUnits> provideUnits(Owned<DWFUnits> units) override { return note("units", units); }
    Owned<DWFBookmark> provideBookmark(Owned<DWFBookmark> root) override {
        // The outline is complete before note moves the tree out, because arguments are evaluated
        // before the function body runs.
        return note(outline(*root), root);
    }
    Owned<DWFProperty> provideProperty(Owned<DWFProperty> property) override {
        return note("property", property);
    }
    Owned<DWFResource> provideResource(Owned<DWFResource> resource) override {
        std::string word = "resource";
        // Adds the names of the resource's own properties in order, for example "resource+a+b".
        for (const auto* own : resource->propertiesInOrder()) word += '+' + own->name().toUTF8();
        return note(word, resource);
    }
    Owned<DWFFontResource> provideFontResource(Owned<DWFFontResource> font) override {
        return note("font", font);
    }
    Owned<DWFGraphicResource> provideGraphicResource(Owned<DWFGraphicResource> graphic) override {
        return note("graphic", graphic);
    }
    Owned<DWFImageResource> provideImageResource(Owned<DWFImageResource> image) override {
        return note("image", image);
    }

    std::string log;
};

// Uses a fresh reader for each document, so the result depends on this document and these flags
// alone.
template <class Reader>
std::string provided(const std::string& document, std::uint32_t flags = Reader::Provide::All) {
    Recorder<Reader> reader(nullptr, flags);
    parseXML(document, reader);
    return reader.log;
}

/// All that any kind of descriptor can hold.
std::string everythingIn(const std::string& root) {
    // The second name, with a prefix, must not be reported again. Resource and ContentResource are
    // both provided as plain resources, which is why the expected texts say "resource resource".
    return "<" + root +
           R"( name="n" objectId="i" version="1" plotOrder="2" color="3" dwf:name="2nd">
        <Paper/><eCommon:Units/><Bookmark name="bookmarks"/>
        <dwf:Properties><Property/></dwf:Properties>
        <Resources>
            <Resource/><ContentResource/><FontResource/><GraphicResource/><ImageResource/>
        </Resources></)" +
           root + ">";
}

/// What each provider flag adds, as "flag: words". The flag of "Resources" is always set.
template <class Reader>
std::string providedByFlag(const std::string& root, std::uint32_t resources) {
    // With every flag but the one for "Resources", no resource may be provided. The loop below
    // therefore sets that flag in each round, or the flags of the single resource kinds would show
    // nothing.
    EXPECT_EQ(provided<Reader>(everythingIn(root), ~resources).find("resource"), std::string::npos);

    std::string table;
    for (unsigned bit = 0; bit < 16; ++bit) {
        // The shift binds tighter than the bitwise or, so this is the resources flag plus one bit.
        const std::string words = provided<Reader>(everythingIn(root), resources | 1U << bit);
        // Bits that provide nothing get no entry. The resources flag is such a bit, because it
        // opens the element without choosing a kind of resource.
        if (!words.empty()) table += std::to_string(1U << bit) + ": " + words + "; ";
    }
    return table;
}

TEST(SectionDescriptorReader, EachKindProvidesWhatItsFlagsName) {
    // The same bit has different meanings in the four readers: 64 is bookmarks here, resources for
    // data sections, units for eModel and properties for ePlot. Flags of one kind must not be
    // passed to the reader of another.
    EXPECT_EQ(providedByFlag<DWFGlobalSectionDescriptorReader>("eModel:Global", 32),
              "1: name; 2: version; 16: property; 64: bookmarks; 128: resource resource; "
              "256: font; 512: graphic; 1024: image; ");
    EXPECT_EQ(providedByFlag<DWFDataSectionDescriptorReader>("Data:Section", 32),
              "1: name; 2: version; 4: order; 8: id; 16: property; 64: resource resource; "
              "128: font; 256: image; ");
    EXPECT_EQ(providedByFlag<DWFEModelSectionDescriptorReader>("eModel:Space", 32),
              "1: name; 2: version; 4: order; 16: property; 64: units; 128: resource resource; "
              "256: font; 512: graphic; 1024: image; ");
    EXPECT_EQ(providedByFlag<DWFEPlotSectionDescriptorReader>("ePlot:Page", 128),
              "1: name; 2: version; 4: order; 8: color; 16: id; 32: paper; 64: property; "
              "256: resource resource; 512: font; 1024: graphic; 2048: image; ");
}

TEST(SectionDescriptorReader, ReadsOnlyTheAttributesOfAWrongRoot) {
    // The name, its case and its prefix all have to fit. The root's attributes are still provided,
    // but none of its children.
    for (const char* root : {"Space", "eModel:Page", "page"}) {
        EXPECT_EQ(provided<DWFEPlotSectionDescriptorReader>(everythingIn(root)),
                  "name id version order color");
    }
}

TEST(SectionDescriptorReader, TakesElementsOnlyWhereTheyBelong) {
    // A property of a resource is recognised by its depth: "a" and "b" stand inside some element
    // within the resource, whatever its name, while "high" is one level above and "low" one below.
    // In the bookmark tree B follows an element nested three deep and must still be attached to r.
    // The orphan has an unknown element as its parent and is dropped.
    const std::pair<const char*, const char*> cases[] = {
        {"<Property/><Resource/><Other><Property/><Resource/></Other>", ""},
        {"<Properties><Other><Property/></Other><Resource/><Bookmark/></Properties>", ""},
        {"<Resources><Other><Properties><Property/></Properties></Other></Resources>", ""},
        {"<Resources><Resource><Property name='high'/><Any><Property name='a'/><Property name='b'>"
         "<Property name='low'/></Property></Any></Resource></Resources>",
         "resource+a+b"},
        {"<Bookmark name='r'><Bookmark name='A'><Bookmark name='A1'><Bookmark name='A11'/>"
         "</Bookmark></Bookmark><Bookmark name='B'><Bookmark name='B1'/></Bookmark></Bookmark>",
         "r(A(A1(A11)),B(B1))"},
        {"<Bookmark name='r'><Other><Bookmark name='orphan'/></Other></Bookmark>", "r"},
    };
    for (const auto& [children, words] : cases) {
        EXPECT_EQ(provided<DWFGlobalSectionDescriptorReader>("<Global>" + std::string(children) +
                                                             "</Global>"),
                  words)
            << children;
    }
}

TEST(SectionDescriptorReader, CarriesNothingFromOneDocumentToTheNext) {
    // Two documents stop with elements still open and the third has the wrong root. If the reader
    // kept its place, the resource or bookmark inside Other would be taken in the next document,
    // or nothing would be read at all.
    for (const char* before :
         {"<Global><Resources><Resource>", "<Global><Bookmark name='cut'>", "<Wrong/>"}) {
        Recorder<DWFGlobalSectionDescriptorReader> reader;
        parseXML(before, reader);
        parseXML(
            "<Global><Other><Resource/><Bookmark/></Other>"
            "<Properties><Property/></Properties></Global>",
            reader);
        EXPECT_EQ(reader.log, "property") << before;
    }
}

TEST(SectionDescriptorReader, AFilterSeesEverythingFirstAndMayKeepIt) {
    struct PaperThief : Recorder<DWFEPlotSectionDescriptorReader> {
        // Replaces the logging hook and returns null, so the paper appears in neither log. The
        // reader's own hook is not called for something its filter kept.
        Owned<DWFPaper> providePaper(Owned<DWFPaper>) override { return nullptr; }
    } filter;
    Recorder<DWFEPlotSectionDescriptorReader> reader;
    reader.setFilter(&filter);
    parseXML(everythingIn("Page"), reader);

    const char* const all =
        "name id version order color property resource resource font graphic image";
    // Everything except the paper passes through both, in the order of the document.
    EXPECT_EQ(filter.log, all);
    EXPECT_EQ(reader.log, all);
}

TEST(SectionDescriptorReader, ARootFilterDecidesWhetherTheRootIsProvided) {
    struct RootReader : DWFSectionDescriptorReader {
        bool provideRootElement(const char* name) override {
            // Appending returns the whole string, which now ends with the latest name, so the
            // answer depends on that name alone.
            return (roots += name).ends_with('b');
        }
        std::string roots;
    } filter, reader;
    reader.setRootFilter(&filter);
    parseXML("<a><child/></a>", reader);
    parseXML("<dwf:b/>", reader);
    // The filter is asked about both roots, with their prefixes. It refuses "a", so the reader
    // itself hears only of "dwf:b", and neither is asked about the child element.
    EXPECT_EQ(filter.roots, "adwf:b");
    EXPECT_EQ(reader.roots, "dwf:b");
}

}  // namespace
}  // namespace DWFModel
