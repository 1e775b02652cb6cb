/*
 * Reads small XML documents into a content and checks what gets filed, how references between
 * elements are resolved and what is written back. The reference, writing and instance tests use
 * ReadContent, which can read further documents into the same content. The loading tests go
 * through a package with a single entry, so that load and unload have something to read again. The
 * manager tests build contents by hand and follow who owns them. Expected failures are compared as
 * text holding the exception type and its message.
 */
#include "dwf/package/content/Content.h"

#include <gmock/gmock.h>
#include <pthread.h>

#include <algorithm>
#include <functional>

#include "dwf/package/reader/PackageReader.h"
#include "support/content.h"
#include "support/engine_failure.h"
#include "support/package.h"

namespace DWFModel {
namespace {

using namespace support;
using testing::HasSubstr;

const std::string kEntity = "<Entities><Entity id='e'/></Entities>";

/// A content of a package, not loaded yet.
struct Packaged {
    // The entry name is the content id used below, "c", followed by ".content.xml".
    explicit Packaged(const std::string& document) : file({{"c.content.xml", document}}) {}

    // The order of these members matters: the reader is built from the file and the content keeps
    // a pointer to the reader, so they are constructed in this order and destroyed in reverse.
    PackageFile file;
    DWFPackageReader reader{file.file()};
    DWFContent content{&reader, u"c"};
};

// Counts the entities it is shown and hands them back unchanged. A count that stays the same after
// a load means that the load did not pass through this filter.
struct CountingFilter : DWFContentReader {
    std::unique_ptr<DWFEntity> provideEntity(std::unique_ptr<DWFEntity> entity,
                                             tUnresolvedList&) override {
        ++entities;
        return entity;
    }
    int entities = 0;
};

// The document mixes forward, backward, repeated, unknown and self references, and uses the id "a"
// for both a class and an object and "twin" for two property sets. References to classes, entities
// and groups that come later in their own kind are resolved, while a feature that names a class
// from a later section is not.
TEST(Content, ResolvesEachKindOfReferenceAsFarAsTheDocumentOrderAllows) {
    ReadContent content(
        "<Features><Feature id='early' classRefs='a'/></Features>"
        "<Classes><Class id='a' classRefs='b none' refs='twin inner none'/><Class id='b' "
        "classRefs='  '>"
        "<Properties id='twin'><Properties id='inner' refs='twin'/></Properties></Class></Classes>"
        "<Features><Feature id='f' classRefs=' none a  a'/></Features>"
        "<Entities><Entity id='e' entityRefs='z y z' classRefs='b' featureRefs='f'/>"
        "<Entity id='z'/><Entity id='y'/></Entities>"
        "<Objects><Object id='a' entityRef='e' featureRefs='f early'/></Objects>"
        "<Groups><Group id='g' contentElementRefs='g2 a none g1 g'/><Group id='g1'/><Group "
        "id='g2'/></Groups>"
        "<SharedProperties><Properties id='twin' label='shared'/></SharedProperties>");
    const DWFClass& a = *content->classes().lookup(u"a");
    const DWFClass& b = *content->classes().lookup(u"b");
    const DWFFeature& feature = *content->features().lookup(u"f");
    const DWFEntity& entity = *content->entities().lookup(u"e");
    const DWFObject& object = *content->objects().lookup(u"a");

    EXPECT_EQ(idsOf(a.baseClasses()), "b");
    // The feature "early" was read before class "a" existed, and the later class does not fill the
    // gap.
    EXPECT_EQ(idsOf(content->features().lookup(u"early")->classes()), "");
    // A feature keeps a repeated class reference twice and drops the unknown "none", whereas the
    // entity below names "z" twice and lists it once.
    EXPECT_EQ(idsOf(feature.classes()), "a a");
    EXPECT_EQ(idsOf(entity.referencedEntities()), "y z");
    EXPECT_EQ(idsOf(content->entities().lookup(u"z")->referencingEntities()), "e");
    EXPECT_EQ(idsOf(object.features()), "f early");
    // Members known when the group is filed, the object "a" and the group itself, come before "g2"
    // and "g1", which had to wait for their elements.
    EXPECT_EQ(idsOf(content->groups().lookup(u"g")->members()), "a g g2 g1");
    // A class and an object share the id "a", and the lookup across all kinds gives the object.
    EXPECT_EQ(content->findElement(u"a"), &object);
    ASSERT_EQ(idsOf(a.referencedSets()), "twin inner");
    // The shared set with the id "twin" came last, so it is the one that both the class and the
    // nested set "inner" end up pointing at, not the set inside class "b".
    EXPECT_EQ(a.referencedSets()[0]->label(), u"shared");
    EXPECT_EQ(a.referencedSets()[1]->referencedSets()[0]->label(), u"shared");
    EXPECT_EQ(a.referencedSets()[1]->content(), &*content);

    // The reverse lookups must agree with the forward references above, including the repeat: "f"
    // names class "a" twice and is listed twice.
    EXPECT_EQ(idsOf(content->derivedClasses(b)), "a");
    EXPECT_EQ(idsOf(content->entitiesOf(b)), "e");
    EXPECT_EQ(idsOf(content->featuresOf(a)), "f f");
    EXPECT_EQ(idsOf(content->objectsOf(entity)), "a");
    EXPECT_EQ(idsOf(content->entitiesOf(feature)), "e");
    EXPECT_EQ(idsOf(content->objectsOf(feature)), "a");
    EXPECT_EQ(idsOf(content->groupsOf(object)), "g");
    // The "a" in the group was resolved to the object, so the class of the same id belongs to no
    // group.
    EXPECT_EQ(idsOf(content->groupsOf(a)), "");

    // The attribute is taken as one id and not as a list, so "y z" matches nothing although "y"
    // and "z" both exist.
    EXPECT_EQ(
        failureOf([&] { content.read("<Objects><Object id='o' entityRef='y z'/></Objects>"); }),
        "DWFIllegalStateException: An entity could not be found for the object.");
    // The object stays filed even though the read ended in a failure.
    EXPECT_TRUE(content->findElement(u"o"));
}

// The first class "c" and its set "n" refer to themselves, and a second class "c" then takes the
// id. The entity was read between the two, so it points at the first class, which must stay alive
// for as long as the entity can reach it.
TEST(Content, ALaterElementTakesTheIdAndWhatPointedAtTheEarlierStaysValid) {
    ReadContent content(
        "<Classes><Class id='c' classRefs='c' refs='n'>" + property("p", "earlier") +
        "<Properties id='n' refs='n'/></Class></Classes>"
        "<Entities><Entity id='e' classRefs='c'/></Entities>"
        "<Classes><Class id='c'>" +
        property("p", "later") +
        "</Class></Classes>"
        "<Objects><Object id='top' entityRef='e'><Object id='twice' entityRef='e' label='earlier'>"
        "<Object id='orphan' entityRef='e'/></Object></Object>"
        "<Object id='twice' entityRef='e' label='later'/></Objects>");

    // The lookup by id reaches the second class, while "top" goes through entity "e" to the first,
    // which is why the same property has two values.
    EXPECT_EQ(valueOf(content->findElement(u"c")->findProperty(u"p", u"c", false)), "later");
    EXPECT_EQ(valueOf(content->findElement(u"top")->findProperty(u"p", u"c", false)), "earlier");
    EXPECT_THAT(writtenXML(*content, XMLFlag::Content),
                HasSubstr(R"(<dwf:Objects><dwf:Object id="top" entityRef="e">)"
                          R"(<dwf:Object id="twice" label="earlier" entityRef="e">)"
                          R"(<dwf:Object id="orphan" entityRef="e"/></dwf:Object></dwf:Object>)"
                          R"(<dwf:Object id="twice" label="later" entityRef="e"/></dwf:Objects>)"));
}

// The earlier object keeps its place in its tree, and one at the top of its tree is written just
// before the tree of the object that took its id, which takes it again on reading back.
TEST(Content, AnObjectWhoseIdIsTakenLaterStaysInItsTree) {
    // The third case shows the rule at its fullest: "a" and "b" both lose the id "x" to "c", which
    // sits inside "p", so both are written ahead of the tree of "p" and "c" stays inside it.
    const struct {
        std::string objects, written;
    } cases[] = {
        {"<Object id='x' entityRef='e' label='parent'>"
         "<Object id='x' entityRef='e' label='child'/></Object>",
         R"(<dwf:Object id="x" label="parent" entityRef="e">)"
         R"(<dwf:Object id="x" label="child" entityRef="e"/></dwf:Object>)"},
        {"<Object id='x' entityRef='e' label='a'><Object id='c' entityRef='e'>"
         "<Object id='d' entityRef='e'/></Object></Object><Object id='x' entityRef='e' label='b'/>",
         R"(<dwf:Object id="x" label="a" entityRef="e"><dwf:Object id="c" entityRef="e">)"
         R"(<dwf:Object id="d" entityRef="e"/></dwf:Object></dwf:Object>)"
         R"(<dwf:Object id="x" label="b" entityRef="e"/>)"},
        {"<Object id='x' entityRef='e' label='a'/><Object id='x' entityRef='e' label='b'/>"
         "<Object id='p' entityRef='e'><Object id='x' entityRef='e' label='c'/></Object>",
         R"(<dwf:Object id="x" label="a" entityRef="e"/><dwf:Object id="x" label="b" entityRef="e"/>)"
         R"(<dwf:Object id="p" entityRef="e"><dwf:Object id="x" label="c" entityRef="e"/>)"
         R"(</dwf:Object>)"},
    };
    // Cuts out the objects section with both of its tags, hence the length of the closing tag in
    // the sum. Without such a section the whole text is returned, so that a failed comparison
    // shows what was written.
    const auto objectsOf = [](DWFContent& content) {
        const std::string xml = writtenXML(content, XMLFlag::Content);
        const std::size_t start = xml.find("<dwf:Objects>");
        const std::string end = "</dwf:Objects>";
        return start == std::string::npos ? xml
                                          : xml.substr(start, xml.find(end) + end.size() - start);
    };
    for (const auto& [objects, written] : cases) {
        ReadContent content(kEntity + "<Objects>" + objects + "</Objects>");
        const std::string first = objectsOf(*content);
        EXPECT_EQ(first, "<dwf:Objects>" + written + "</dwf:Objects>") << objects;

        // Reading the written text back must give the id to the same object, told apart by its
        // label, and writing it once more must change nothing.
        ReadContent again(kEntity + first);
        EXPECT_EQ(again->findElement(u"x")->label().toUTF8(),
                  content->findElement(u"x")->label().toUTF8());
        EXPECT_EQ(objectsOf(*again), first);
    }
}

/// Runs `work` on a thread with a stack of `bytes`, where deep recursion overflows soon.
void onStackOf(std::size_t bytes, const std::function<void()>& work) {
    // A fatal assertion returns from this function alone, so after a failed setup the work does
    // not run and the caller carries on.
    pthread_attr_t attributes;
    ASSERT_EQ(pthread_attr_init(&attributes), 0);
    ASSERT_EQ(pthread_attr_setstacksize(&attributes, bytes), 0);
    pthread_t thread;
    // The lambda captures nothing, because only then does it convert to the plain function pointer
    // that pthread_create takes. The work travels through the void pointer instead.
    const auto run = [](void* given) -> void* {
        (*static_cast<const std::function<void()>*>(given))();
        return nullptr;
    };
    ASSERT_EQ(pthread_create(&thread, &attributes, run, const_cast<std::function<void()>*>(&work)),
              0);
    // Joining before returning keeps the caller's function object, and whatever it captured by
    // reference, alive while the thread uses them.
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
}

// Each tree holds the object that took the id of the tree before, so each waits for the one before
// it: the wait must not take a frame a tree.
TEST(Content, WritesALongChainOfTakenIdsOnASmallStack) {
    // With 256 KiB for 4,000 trees there are about 65 bytes of stack a tree, too little for a
    // writer that recurses from one tree to the next.
    constexpr int kTrees = 4'000;
    std::string objects = "<Object id='t0' entityRef='e'/>";
    // Tree 1 is "t1" holding a new "t0", tree 2 is "t2" holding a new "t1", and so on, so the
    // object at the top of a tree loses its id to the child in the next one.
    for (int tree = 1; tree < kTrees; ++tree) {
        objects += "<Object id='t" + std::to_string(tree) + "' entityRef='e'><Object id='t" +
                   std::to_string(tree - 1) + "' entityRef='e'/></Object>";
    }
    ReadContent content(kEntity + "<Objects>" + objects + "</Objects>");
    std::string written;
    onStackOf(256 * 1024, [&] { written = writtenXML(*content, XMLFlag::Content); });

    // The trees are expected in the order they were read, so the input itself serves as the
    // expectation once its quotes and tag prefixes match the written form.
    std::string expected = objects;
    std::replace(expected.begin(), expected.end(), '\'', '"');
    // The step of 10 skips the 4 inserted characters and the 6 of "Object". A shorter step could
    // find the same word again and never finish.
    for (std::size_t at = 0; (at = expected.find("Object", at)) != std::string::npos; at += 10) {
        expected.insert(at, "dwf:");
    }
    EXPECT_THAT(written, HasSubstr("<dwf:Objects>" + expected + "</dwf:Objects>"));
}

// The sanitizers judge what became of the parents, containers and pending ids left behind.
TEST(Content, SurvivesADocumentCutOffAnywhere) {
    const std::string document =
        "<Content>" + kEntity +
        "<Objects><Object id='p' entityRef='e'><Properties id='n' refs='n'/>"
        "<Object id='c' entityRef='e' refs='n'/></Object></Objects>"
        "<Groups><Group id='g' contentElementRefs='later'/></Groups></Content>";
    // The lengths run from the empty text to one character short of the whole, so no pass sees a
    // complete document.
    for (std::size_t length = 0; length < document.size(); ++length) {
        ReadContent content;
        parseXML(document.substr(0, length), static_cast<DWFContentReader&>(*content));
        // A second, complete document goes into the same content. Its group has the id that "g"
        // may still be waiting for, and it refers to the set "n", which may or may not have been
        // read before the cut.
        content.read("<Groups><Group id='later' refs='n'/></Groups>");

        for (const auto& [id, object] : content->objects()) {
            EXPECT_THAT(writtenXML(*content, XMLFlag::Content), HasSubstr('"' + id.toUTF8() + '"'));
            // The document holds no property, so the result is null, and the set "n", which refers
            // to itself, must not keep the search going for ever.
            EXPECT_FALSE(object->getAllProperties(true));
        }
        EXPECT_FALSE(content->findElement(u"later")->getAllProperties(true));
    }
}

TEST(Content, LoadsOnceUntilUnloadedAndBorrowsItsFilterForOneLoad) {
    Packaged package("<Content version='2.5'><Classes><Class id='c'/></Classes>" + kEntity);
    DWFContent& content = package.content;
    CountingFilter filter;

    // Given by reference, the filter receives the elements in place of the content, which stays
    // empty and not loaded. This accounts for the first of the two entities counted.
    content.load(filter);
    EXPECT_FALSE(content.isLoaded());
    EXPECT_EQ(content.entities().size(), 0u);

    // This load is limited to entities, so the class and the version are left out. The content now
    // counts as loaded and the call after it reads nothing, which leaves the count at 2 and the
    // version at its default "1.0".
    content.load(&filter, DWFContentReader::eProvideEntities);
    content.load(&filter);
    EXPECT_EQ(filter.entities, 2);
    EXPECT_EQ(content.version(), u"1.0");
    EXPECT_FALSE(content.findElement(u"c"));

    // The weak link becomes null when its element is destroyed, which shows that unloading really
    // frees the elements.
    const WeakLink<DWFContentElement> entity = content.findElement(u"e");
    content.unload();
    EXPECT_FALSE(entity.get());
    content.load();
    // An unchanged count means that the filter of the earlier load was not kept, so a filter need
    // not outlive the load it was given to.
    EXPECT_EQ(filter.entities, 2);
    EXPECT_EQ(content.version(), u"2.5");
    EXPECT_TRUE(content.findElement(u"c") && content.findElement(u"e"));
}

// The groups are complete before the wrong closing tag, so they are filed by the time the parser
// fails. The reference from "g" to the later "h" is resolved all the same.
TEST(Content, KeepsWhatAFailedLoadFiledAndStartsAfreshNextTime) {
    Packaged package(
        "<Content><Groups><Group id='g' contentElementRefs='h'/><Group id='h'/></Groups>"
        "</Wrong>");
    DWFContent& content = package.content;
    // The second attempt parses again because the content does not count as loaded. Finding
    // exactly one member shows that nothing from the first attempt was added twice.
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_EQ(failureOf([&] { content.load(); }), "DWFIOException: mismatched tag [line: 1]");
        EXPECT_FALSE(content.isLoaded());
        EXPECT_THAT(content.groups().lookup(u"g")->members(),
                    testing::ElementsAre(content.findElement(u"h")));
    }
}

TEST(Content, KeepsInstancesByResource) {
    ReadContent content("<Features><Feature id='both'/><Feature id='f'/></Features>" + kEntity +
                        "<Objects><Object id='both' entityRef='e'/></Objects>");
    // Instance "same" occurs in both resources. The later one takes the id in the common table,
    // while the earlier stays listed under "r1".
    content.readInstances(
        "r1",
        "<Instance id='1' renderableRef='f'/><Instance id='2' renderableRef='both'/>"
        "<Instance id='same' renderableRef='f' node='1'/>");
    content.readInstances("r2", "<Instance id='same' renderableRef='f' node='2'/>");

    EXPECT_EQ(idsOf(content->resourceInstances(u"r1")), "2 1 same");
    // A feature and an object are both called "both", and the instance is given the object.
    EXPECT_EQ(content->instances().lookup(u"2")->renderable(), content->objects().lookup(u"both"));
    EXPECT_EQ(writtenXML(*content, XMLFlag::Instances), "");

    // The id changes after the instance was filed under "1", so the removal has to find it under
    // its old place as well. The table size of 1 below proves that it is gone.
    content->instances().lookup(u"1")->setId(u"renamed");
    content->removeResourceInstances(u"r1");
    EXPECT_FALSE(content->hasResourceInstances(u"r1"));
    ASSERT_EQ(content->instances().size(), 1u);
    // Removing "r1" must not take away the entry "same", which by now belongs to "r2".
    EXPECT_EQ(content->instances().lookup(u"same")->node(), 2);

    // The entity "e" exists, but an entity does not count as something an instance can render.
    EXPECT_EQ(
        failureOf([&] { content.readInstances("r3", "<Instance renderableRef='e'/>"); }),
        "DWFUnexpectedException: The renderable element for the instance could not be determined.");
}

TEST(Content, TakesItsIdFromTheEntryOrItsHref) {
    DWFPackageReader reader(DWFCore::DWFFile(u"unused"));
    // Gives either the identity or the failure: the result is still empty if reading the element
    // throws, so joining the two texts never mixes them.
    const auto identity = [&](const char* entry) {
        DWFContent content(&reader);
        std::string result;
        const std::string failure = failureOf([&] {
            readElement(content, entry);
            result = content.id().toUTF8() + " in " + content.href().toUTF8();
        });
        return result + failure;
    };
    EXPECT_EQ(identity("<C href='abc.content.xml'/>"), "abc in abc.content.xml");
    EXPECT_EQ(identity("<C dwf:contentId='x' href='y.xml'/>"), "x in y.xml");
    EXPECT_EQ(identity("<C contentId='x'/>"), "x in x.content.xml");
    // An id is derived from the href by dropping ".content.xml". This name lacks that ending and
    // no id is given, so there is nothing to derive it from.
    EXPECT_EQ(identity("<C href='abc.xml'/>"),
              "DWFUnexpectedException: The content ID could not be determined");

    // The cast chooses the constructor, since a bare nullptr would fit both pointer types.
    EXPECT_THAT(failureOf([] { DWFContent(static_cast<DWFPackageReader*>(nullptr)); }),
                HasSubstr("The package reader pointer cannot be NULL"));
    EXPECT_THAT(failureOf([] { DWFContent(static_cast<DWFContentManager*>(nullptr)); }),
                HasSubstr("The content manager pointer cannot be NULL"));
}

TEST(ContentManager, MakesAnEmptyPrimaryContentOnDemand) {
    DWFContentManager manager;
    // Asking for an unknown id creates nothing, as the empty manifest after it confirms. Asking
    // without an id creates the primary content, and asking again returns the same one.
    EXPECT_FALSE(manager.getContent(u"none"));
    EXPECT_EQ(writtenXML(manager, XMLFlag::Manifest), "");

    DWFContent& content = *manager.getContent();
    EXPECT_EQ(manager.getContent(), &content);
    EXPECT_EQ(content.id().length(), 22u);
    EXPECT_EQ(content.href().toUTF8(), content.id().toUTF8() + ".content.xml");
    EXPECT_TRUE(content.isLoaded());
    // A content made by the manager counts as loaded from the start and has no package reader, so
    // an explicit load is refused.
    EXPECT_EQ(failureOf([&] { content.load(); }),
              "DWFIllegalStateException: If a package reader is not set load cannot be called on "
              "the content");
}

TEST(ContentManager, LetsAnotherOwnerTakeOverAContent) {
    DWFCore::DWFOwner other;
    auto manager = std::make_unique<DWFContentManager>();
    // Once the other owner has taken the content, the manager still finds it but no longer deletes
    // it. The returned unique_ptr is therefore its one deleter.
    const auto takeOver = [&](const char* id) {
        EXPECT_FALSE(manager->insertContent(std::make_unique<DWFContent>(manager.get(), id)));
        manager->getContent(id)->setOwner(other);
        return std::unique_ptr<DWFContent>(manager->getContent(id));
    };
    // The first content inserted becomes the primary one, so "a" has to come before "b".
    auto primary = takeOver("a");
    const auto survivor = takeOver("b");
    // The result tells that the id was in use. The survivor is now displaced in the manager by
    // another content of the same id, but is still alive.
    EXPECT_TRUE(manager->insertContent(std::make_unique<DWFContent>(manager.get(), u"b")));

    // Destroying a content that has another owner removes it from the manager too. If it was the
    // primary one, no other takes its place, so both calls below fail although "b" is there.
    primary.reset();
    EXPECT_EQ(idsOf(manager->contents()), "b");
    EXPECT_EQ(failureOf([&] { manager->getContent(); }),
              "DWFUnexpectedException: PrimaryContent should not be NULL if a content exists");
    EXPECT_EQ(failureOf([&] { writtenXML(*manager, XMLFlag::Manifest); }),
              "DWFIllegalStateException: The content manager has content, but the primary content "
              "was not set");

    // Even the displaced content has to learn that its manager is gone, or it would be left with a
    // dangling pointer.
    manager.reset();
    EXPECT_FALSE(survivor->contentManager());
}

}  // namespace
}  // namespace DWFModel
