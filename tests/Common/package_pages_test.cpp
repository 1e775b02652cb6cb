#include <signal.h>
#include <sys/resource.h>

#include <functional>

#include "platform/finally.h"
#include "raster/controls.h"
#include "support/filter_test.h"
#include "support/sample_package.h"
#include "support/timing.h"

namespace {

using namespace support;

/// A page that has one point on a layer of this name.
std::string page(const std::string& name) {
    return "(W2D V06.01)(Layer 1 " + name + ") P 1 0,0 (EndOfDWF)";
}

/// The members of `sample` as our own `zipArchive` takes them, with each of `names` in the manifest
/// replaced by the name beside it.
std::vector<ZipMember> renamed(const SamplePackage& sample,
                               const std::vector<std::pair<std::string, std::string>>& names) {
    std::vector<ZipMember> members;
    for (auto [name, content] : sample.members()) {
        if (name == "manifest.xml") {
            for (const auto& [from, to] : names) {
                for (auto at = content.find(from); at != std::string::npos; at = content.find(from))
                    content.replace(at, from.size(), to);
            }
        }
        members.push_back({name, content});
    }
    return members;
}

class PackagePages : public FilterTest {
protected:
    /// The name that `page` gave a page, or else the result of loading it.
    std::string nameOfPage(int number) {
        options.page = number;
        Drawing drawing;
        const HostResult result = load(vectorCall(drawing));
        EXPECT_EQ(temporaryFiles.count(), 0U);
        if (result != HostResult::Success) return testing::PrintToString(result);
        const std::string object = listingOf(drawing).at(1);
        return object.substr(0, object.find(' '));
    }

    Lines namesOfPages(const Piece& package) {
        options.page = 1;
        setInput(package);
        EXPECT_EQ(info(infoCall()), HostResult::Success);
        Lines names;
        for (int number = 1; number <= information.pageCount; ++number)
            names.push_back(nameOfPage(number));
        return names;
    }
};

TEST_F(PackagePages, ComeBySectionAndThenByMimeType) {
    SamplePackage sample{{
        {"z",
         {{"b.w2d", page("B")},
          {"x.png", "image", "image/png"},
          {"c.w2d", page("C")},
          {"upper.w2d", page("A"), "APPLICATION/X-W2D"},
          {"bare.w2d", page("Bare"), ""}}},
        {"a", {{"empty.w2d", ""}, {"d.w2d", page("D")}}},
    }};
    for (const char separator : {'\\', '/'}) {
        sample.separator = separator;
        sample.maker = separator == '/' ? "example" : "zorurada";
        const std::string package = sample.zipped().content();
        EXPECT_EQ(namesOfPages(package), (Lines{"Bare", "A", "B", "C", "D", "-7"}));
    }
    EXPECT_GT(host::notedDeletionCount(), 0U);
}

TEST_F(PackagePages, ThePageNumberIsClamped) {
    setInput(packageOfPages({page("A"), page("B"), page("C")}).bytes());
    for (const auto& [asked, given] : {std::pair{0, 1}, {2, 2}, {9, 3}}) {
        EXPECT_EQ(nameOfPage(asked), std::string(1, "ABC"[given - 1]));
        EXPECT_EQ(+options.page, asked);
        ASSERT_EQ(info(infoCall()), HostResult::Success);
        EXPECT_EQ((std::vector{options.page, information.page, information.pageCount}),
                  (std::vector{given, given, 3}));
    }
}

TEST_F(PackagePages, APackageWithoutPagesIsOneEmptyDrawing) {
    EXPECT_EQ(listed(SamplePackage{{{"cover"}}}.bytes()), Lines{"background #FFFFFF"});
    ASSERT_EQ(info(infoCall()), HostResult::Success);
    EXPECT_EQ(information.pageCount, 1);
}

TEST_F(PackagePages, ASectionWithABrokenDescriptorServesWhatTheManifestLists) {
    const SamplePackage sample{
        {{.name = "a", .resources = {{"a.w2d", page("A")}}, .descriptor = "<Page><</Page>"}}};
    EXPECT_EQ(namesOfPages(sample.bytes()), Lines{"A"});
}

TEST_F(PackagePages, ContentsAndPresentationsAreListedButNeverOpened) {
    const SamplePackage sample{
        .sections = {{"a",
                      {{"views.xml", "<<", "text/xml", "content presentation",
                        "ContentPresentationResource"},
                       {"instances.xml", "<<", "text/xml", "content definition", "Resource",
                        "objectId='r' contentIds='c'"},
                       {"a.w2d", page("A")}}}},
        .elements = "<Contents><Content contentId='c'/><Content href='c.content.xml'/></Contents>"};
    EXPECT_EQ(namesOfPages(sample.bytes()), Lines{"A"});
}

TEST_F(PackagePages, SectionsThatNameOneMemberEachHaveItAsAPage) {
    SamplePackage sample;
    for (const char* name : {"a", "b", "c"})
        sample.sections.push_back({name, {{.name = "p.w2d", .element = ""}}});
    sample.sections[0].resources[0].content = page("A");

    const auto members = renamed(sample, {{"b\\p.w2d", "a\\p.w2d"}, {"c\\p.w2d", "/a/p.w2d"}});
    EXPECT_EQ(namesOfPages(zipArchive(members, sample.header)), (Lines{"A", "A", "A"}));
}

TEST_F(PackagePages, APageThatCannotBeReadSpoilsOnlyItself) {
    std::vector<ZipMember> members = packageOfPages({page("A"), page("B"), page("C")}).zipMembers();
    members.at(4).statedCrc = 1;
    ASSERT_EQ(members[4].name, "page2/page.w2d");
    EXPECT_EQ(namesOfPages(zipArchive(members, "(DWF V06.00)")), (Lines{"A", "-9", "C"}));
}

/// Sections "a", "b" and "c", each listing the page of its own letter and a descriptor that lists
/// `resources`: one in each section's folder, or with `sharedAs` one, "common/d.xml", which "a" and
/// "b" name as "common\d.xml" and "c" as `sharedAs`. The folder "common" also holds two pages.
std::vector<ZipMember> sectionsWithADescriptor(const std::string& resources,
                                               const char* sharedAs = nullptr,
                                               const std::string& kindOfB = "ePlot") {
    SamplePackage sample;
    for (const std::string name : {"a", "b", "c"}) {
        const std::string letter(1, static_cast<char>(std::toupper(name[0])));
        sample.sections.push_back(
            {.name = name,
             .resources = {{.name = name + ".w2d", .content = page(letter), .element = ""}},
             .kind = name == "b" ? kindOfB : "ePlot"});
    }
    const std::string descriptor =
        "<ePlot:Page xmlns:ePlot='DWF-ePlot:1.2' version='1.2'><ePlot:Resources>" + resources +
        "</ePlot:Resources></ePlot:Page>";
    for (SampleSection& section : sample.sections) section.descriptor = descriptor;
    sample.others = {{"common/x.w2d", page("X")}, {"common/y.w2d", page("Y")}};
    if (!sharedAs) return sample.zipMembers();

    std::vector<ZipMember> members = renamed(sample, {{"a\\descriptor.xml", "common\\d.xml"},
                                                      {"b\\descriptor.xml", "common\\d.xml"},
                                                      {"c\\descriptor.xml", sharedAs}});
    std::erase_if(members, [](const ZipMember& member) {
        return member.name.ends_with("descriptor.xml") && !member.name.starts_with("a/");
    });
    for (ZipMember& member : members) {
        if (member.name == "a/descriptor.xml") member.name = "common/d.xml";
    }
    return members;
}

TEST_F(PackagePages, SectionsThatShareADescriptorEachHaveTheirOwnPages) {
    for (const char* spelling : {"common\\d.xml", "/common/d.xml"}) {
        const std::vector<ZipMember> members = sectionsWithADescriptor("", spelling);
        ASSERT_EQ(members.size(), 7U);
        EXPECT_EQ(namesOfPages(zipArchive(members, SamplePackage{}.header)), (Lines{"A", "B", "C"}))
            << spelling;
    }
}

// Each listed resource would replace a section's own under its href, and come after those that
// stay.
TEST_F(PackagePages, ASharedDescriptorGivesEachSectionWhatItsOwnCopyWould) {
    const auto graphic = [](const std::string& href, const std::string& mime) {
        return "<ePlot:GraphicResource role='2d streaming graphics' mime='" + mime + "' href='" +
               href + "'/>";
    };
    const struct {
        std::string resources;
        Lines pages;
        std::string kindOfB = "ePlot";
    } cases[] = {
        {graphic("common\\x.w2d", "application/x-w2d"), {"A", "X", "B", "X", "C", "X"}},
        {graphic("common\\x.w2d", "APPLICATION/X-W2D") + graphic("common\\y.w2d", "") +
             graphic("common\\y.w2d", "image/png") + graphic("common\\x.w2d", ""),
         {"X", "A", "X", "B", "X", "C"}},
        {graphic("b\\b.w2d", "image/png"), {"A", "C"}},
        {graphic("c\\c.w2d", "application/x-w2d"), {"A", "C", "B", "C", "C"}},
        {graphic("common\\y.w2d", "") + "<ePlot:Property <", {"Y", "A", "Y", "B", "Y", "C"}},
        // A section of another kind reads its descriptor otherwise.
        {graphic("common\\x.w2d", ""), {"X", "A", "B", "X", "C"}, "eModel"},
    };
    const std::string header = SamplePackage{}.header;
    for (const auto& [resources, pages, kindOfB] : cases) {
        EXPECT_EQ(
            namesOfPages(zipArchive(sectionsWithADescriptor(resources, nullptr, kindOfB), header)),
            pages)
            << resources;
        EXPECT_EQ(namesOfPages(zipArchive(
                      sectionsWithADescriptor(resources, "/common/d.xml", kindOfB), header)),
                  pages)
            << resources;
    }
}

// Reading a descriptor, a section drops what it lists under the section's own name for it.
TEST_F(PackagePages, ASharedDescriptorThatListsItselfIsAPageOnlyWhereNamedOtherwise) {
    constexpr std::string_view kDescriptorType = " mime=\"text/xml\"";
    const std::string itself =
        "<ePlot:GraphicResource role='2d streaming graphics' mime='' href='common\\d.xml'/>";
    const std::string header = SamplePackage{}.header;
    EXPECT_EQ(namesOfPages(zipArchive(sectionsWithADescriptor(itself, "common\\d.xml"), header)),
              (Lines{"A", "B", "C"}));
    EXPECT_EQ(namesOfPages(zipArchive(sectionsWithADescriptor(itself, "/common/d.xml"), header)),
              (Lines{"A", "B", "-9", "C"}));

    // Without a MIME type the descriptor is a page of its sections, and stays one.
    std::vector<ZipMember> members = sectionsWithADescriptor(itself, "common\\d.xml");
    std::string manifest = asText(members.front().content.run);
    for (auto at = manifest.find(kDescriptorType); at != std::string::npos;
         at = manifest.find(kDescriptorType))
        manifest.erase(at, kDescriptorType.size());
    members.front().content = manifest;
    setInput(zipArchive(members, header));
    options.page = 2;
    ASSERT_EQ(info(infoCall()), HostResult::Success);
    EXPECT_EQ(information.pageCount, 6);
    EXPECT_EQ((Lines{nameOfPage(1), nameOfPage(2), nameOfPage(3), nameOfPage(4), nameOfPage(6)}),
              (Lines{"-9", "A", "-9", "B", "C"}));
}

/// How a section names the descriptor and of what type it is.
struct Naming {
    std::function<std::string(int)> type = [](int) { return "com.zorurada.dwf.ePlot"; };
    std::function<std::string(int)> descriptor = [](int) { return "a/b/c/d/e/f/g/d.xml"; };
};

/// A manifest of `count` sections, named as `naming` says, each listing a page: the last
/// "last.w2d" and the others "page.w2d".
std::string manifestOfSections(int count, const Naming& naming) {
    std::string sections;
    for (int section = 1; section <= count; ++section) {
        const std::string name = section == count ? "last.w2d" : "page.w2d";
        sections +=
            "<dwf:Section type='" + naming.type(section) + "' name='s" + std::to_string(section) +
            "'><dwf:Toc><dwf:Resource role='descriptor' mime='text/xml' href='" +
            naming.descriptor(section) + "'/><dwf:Resource mime='application/x-w2d' href='" + name +
            "'/></dwf:Toc></dwf:Section>";
    }
    return "<dwf:Manifest xmlns:dwf='DWF-Manifest:6.0' version='6.0'>"
           "<dwf:Sections>" +
           sections + "</dwf:Sections></dwf:Manifest>";
}

constexpr const char* kEmptyDescriptor = "<ePlot:Page xmlns:ePlot='DWF-ePlot:1.2' version='1.2'/>";

/// `count` sections, named as `naming` says, that share a descriptor and a page, the last "Last"
/// and the others "Any".
Bytes sectionsNamingOneDescriptor(int count, const std::string& descriptor,
                                  const Naming& naming = {}) {
    return zipArchive({{"manifest.xml", manifestOfSections(count, naming)},
                       {"a/b/c/d/e/f/g/d.xml", descriptor},
                       {"page.w2d", page("Any")},
                       {"last.w2d", page("Last")}},
                      "(DWF V06.00)");
}

TEST_F(PackagePages, ThousandsOfSectionsMayShareOneDescriptor) {
    constexpr int kSections = 3000;
    setInput(sectionsNamingOneDescriptor(kSections, kEmptyDescriptor));

    options.page = kSections;
    ASSERT_EQ(info(infoCall()), HostResult::Success);
    EXPECT_EQ(information.pageCount, kSections);
    EXPECT_EQ((Lines{nameOfPage(1), nameOfPage(kSections - 1), nameOfPage(kSections)}),
              (Lines{"Any", "Any", "Last"}));
}

// Sections whose types differ only in their maker are of one kind, which reads the descriptor one
// way, and the archive takes every spelling of its name for one member: all of them share one
// reading. Read for each of these 200 sections, it takes over a hundred times as long as for one.
TEST_F(PackagePages, SectionsOfManyMakersAndSpellingsShareOneReadingOfTheirDescriptor) {
    constexpr int kSections = 200;
    std::string elements;
    for (int element = 0; element < 40'000; ++element) elements += "<e/>";
    const std::string descriptor =
        "<ePlot:Page xmlns:ePlot='DWF-ePlot:1.2' version='1.2'>"
        "<ePlot:Resources>" +
        elements + "</ePlot:Resources></ePlot:Page>";
    const auto secondsToLoad = [&](const Bytes& package, int pages) {
        setInput(package);
        options.page = pages;
        const double least =
            leastProcessorSeconds([&] { EXPECT_EQ(info(infoCall()), HostResult::Success); });
        EXPECT_EQ(information.pageCount, pages);
        return least;
    };
    const double one = secondsToLoad(sectionsNamingOneDescriptor(1, descriptor), 1);
    const Naming many{
        .type = [](int section) { return "com.maker" + std::to_string(section) + ".dwf.ePlot"; },
        // Each of them spelled its own way, by the bits of the section's number.
        .descriptor =
            [](int section) {
                std::string name = section % 2 ? "/" : "";
                for (const char* folder : {"a", "b", "c", "d", "e", "f", "g"}) {
                    section /= 2;
                    name.append(folder).append(section % 2 ? "/" : "\\");
                }
                return name + "d.xml";
            },
    };
    const double shared =
        secondsToLoad(sectionsNamingOneDescriptor(kSections, descriptor, many), kSections);
    EXPECT_LT(shared, 10 * one) << shared << " s, " << one << " s";
    EXPECT_EQ(nameOfPage(kSections), "Last");
}

// The archive looks a member up only by a name whose UTF-8 fits in 255 bytes, counting the slashes
// at the start that it then drops.
TEST_F(PackagePages, SectionsShareAReadingOnlyWhereEachWouldReadItsVeryMemberAlone) {
    const std::string a254(254, 'a');
    std::string umlauts;
    for (int count = 0; count < 127; ++count) umlauts += "\xC3\xA4";
    const struct {
        std::string fits;
        std::string tooLong;
    } cases[] = {
        {a254 + "a", a254 + "a0123456789"},      // alike in the first 255 bytes
        {umlauts + "a", umlauts + "a\xC3\xB6"},  // in characters of two bytes
        {a254, a254 + "\xC3\xA9"},               // a character across the limit
        {a254, "/" + a254 + "b"},                // a slash that takes the name past it
        {a254 + "b", "/" + a254 + "b"},          // alike once that slash is dropped
    };
    // The page count, or the failure, of two sections that name these descriptors, each of which
    // the archive holds.
    const auto answerTo = [&](const std::string& first, const std::string& second,
                              const std::string& secondListing = kEmptyDescriptor) {
        const Naming naming{
            .descriptor = [&](int section) { return section == 1 ? first : second; }};
        std::vector<ZipMember> members = {{"manifest.xml", manifestOfSections(2, naming)},
                                          {first, kEmptyDescriptor},
                                          {"page.w2d", page("Any")},
                                          {"last.w2d", page("Last")},
                                          {"extra.w2d", page("Extra")}};
        if (second != first) members.push_back({second, secondListing});
        setInput(zipArchive(members, "(DWF V06.00)"));
        options.page = 1;
        const HostResult result = info(infoCall());
        return result == HostResult::Success ? std::to_string(information.pageCount)
                                             : testing::PrintToString(result);
    };
    for (const auto& [fits, tooLong] : cases) {
        EXPECT_EQ(answerTo(fits, fits), "2") << fits;
        const std::string ownCopies = answerTo(fits, "own/" + tooLong);
        EXPECT_EQ(ownCopies, "-9") << tooLong;
        EXPECT_EQ(answerTo(fits, tooLong), ownCopies) << tooLong;
        EXPECT_EQ(answerTo(tooLong, fits), ownCopies) << tooLong;
    }

    // Names that the archive tells apart are read apart, however much of them is alike.
    const std::string listing =
        "<ePlot:Page xmlns:ePlot='DWF-ePlot:1.2' version='1.2'><ePlot:Resources>"
        "<ePlot:GraphicResource role='2d streaming graphics' mime='application/x-w2d' "
        "href='extra.w2d'/></ePlot:Resources></ePlot:Page>";
    EXPECT_EQ(answerTo(a254, a254 + "b", listing), "3");
    EXPECT_EQ(answerTo(a254 + "b", a254, listing), "3");
    EXPECT_EQ(answerTo(a254 + "b", a254 + "c", listing), "3");
}

TEST_F(PackagePages, APageIsReadOnceAndNeedsNoRoomInTheTemporaryDirectory) {
    const std::string padding(1 << 20, '\n');
    setInput(packageOfPages({"(W2D V06.01)(Layer 1 A) P 1 0,0" + padding + "(EndOfDWF)"}).bytes());

    // Files may grow to a quarter of the page, which leaves room for the package's copy alone.
    rlimit limit{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
    const auto previous = signal(SIGXFSZ, SIG_IGN);
    const platform::Finally restore([&] {
        setrlimit(RLIMIT_FSIZE, &limit);
        signal(SIGXFSZ, previous);
    });
    const rlimit lowered{padding.size() / 4, limit.rlim_max};
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &lowered), 0);

    EXPECT_EQ(nameOfPage(1), "A");
}

TEST_F(PackagePages, AnUnusablePackageIsNotDwf) {
    const SamplePackage sound = packageOfPages({page("A")});
    const Bytes whole = sound.bytes();
    std::vector<ZipMember> sharing = sound.zipMembers();
    sharing.push_back({.name = "page1/pagf.w2d", .content = "", .dataOf = 2});
    const Piece cases[] = {
        zipArchive(sharing, sound.header),
        sound.zipped("-P secret").content(),
        Bytes(whole.begin(), whole.end() - 30),
        zipArchive({{"page.w2d", page("A")}}, sound.header),
        SamplePackage{{{"a", {{"missing.w2d"}}}}}.bytes(),
        SamplePackage{{{.name = "a", .descriptor = ""}}}.bytes(),
    };
    for (const Piece& package : cases) {
        setInput(package);
        EXPECT_EQ(nameOfPage(1), "-9");
        EXPECT_EQ(info(infoCall()), HostResult::NotDwf);
    }
}

TEST_F(PackagePages, TheSizeThatAMemberClaimsIsNotAllocated) {
    std::vector<ZipMember> members = packageOfPages({page("A")}).zipMembers();
    members.back().statedSize = 0xFFFF'0000;
    setInput(zipArchive(members, "(DWF V06.00)"));
    EXPECT_EQ(nameOfPage(1), "-9");
}

}  // namespace
