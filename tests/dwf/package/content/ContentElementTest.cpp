/*
 * Checks how content elements inherit properties, how objects form a tree, and how both are
 * written. Elements are either read from a small document or built by hand and linked by
 * reference. The walks over classes, property sets and children must end on loops and manage long
 * chains, and a link to an element that has been destroyed must vanish from the output.
 */
#include "dwf/package/content/ContentElement.h"

#include <deque>

#include <gmock/gmock.h>

#include "support/content.h"
#include "support/engine_failure.h"

namespace DWFModel {
namespace {

using namespace support;

TEST(ContentElement, InheritsLevelByLevelThroughEntityAndClasses) {
    // Each property's value names the element or set it sits in, so a result shows where it came
    // from. The links form loops: c1 and base refer to each other, and base also to itself.
    ReadContent content(
        "<Classes>"
        "<Class id='c1' classRefs='base'>" +
        property("e", "c1") + property("one", "c1") +
        "</Class>"
        "<Class id='c2'>" +
        property("two", "c2") +
        "</Class>"
        "<Class id='base' classRefs='c1 base'>" +
        property("two", "base") + property("b", "base") +
        "<Properties id='inherited' schemaId='S' setId='K'>" + property("s", "inherited") +
        "<Properties id='shut' closed='true'>" + property("h", "shut") +
        "</Properties></Properties>"
        "</Class></Classes>"
        "<Features><Feature id='f' classRefs='c2'>" +
        property("f", "f") +
        "</Feature></Features>"
        "<Entities><Entity id='e' classRefs='c1 c2' featureRefs='f'>" +
        property("e", "e") +
        "</Entity></Entities>"
        "<Objects><Object id='o' entityRef='e' featureRefs='f'>"
        "<Properties id='own' schemaId='T' setId='L'>" +
        property("o", "own") +
        "</Properties></Object></Objects>"
        "<Groups><Group id='g' contentElementRefs='o'/></Groups>");
    const DWFContentElement& object = *content->findElement(u"o");

    EXPECT_EQ(valueOf(object.findProperty(u"e", u"c", false)), "e");
    // c2 is one level nearer than base, so its value wins, although following c1 to its end first
    // would have met base before c2.
    EXPECT_EQ(valueOf(object.findProperty(u"two", u"c", false)), "c2");
    // Features of the object and of its entity are not part of the inheritance, so f is not found
    // even with true.
    EXPECT_EQ(valueOf(object.findProperty(u"f", u"c", true)), "-");
    // The order is nearest first, and a name that was already found is not repeated. With false
    // the closed set is left out of the properties, yet it still appears in the list of sets
    // below.
    EXPECT_EQ(valuesOf(object.getAllProperties(false)), "own e c1 c2 base inherited");
    EXPECT_EQ(valuesOf(object.getProperties(u"c", true)), "own e c1 c2 base inherited shut");
    EXPECT_EQ(idsOf(object.getPropertySets(false)), "own inherited shut");
    EXPECT_EQ(valuesOf(content->findElement(u"f")->getAllProperties(false)), "f c2");
    EXPECT_EQ(valuesOf(content->findElement(u"g")->getAllProperties(true)), "-");

    EXPECT_EQ(valuesOf(object.getPropertiesBySchemaID(u"S")), "inherited");
    EXPECT_EQ(valuesOf(object.getPropertiesBySetID(u"K")), "inherited");
    EXPECT_EQ(valuesOf(object.getPropertiesBySetID(u"S")), "-");
    EXPECT_EQ(valueOf(object.findPropertyBySchemaID(u"T", u"o", u"c")), "own");
    EXPECT_EQ(valueOf(object.findPropertyBySetID(u"L", u"o", u"c")), "own");
    // The search for a single property by schema does not reach the inherited set, although the
    // search for whole sets does.
    EXPECT_EQ(valueOf(object.findPropertyBySchemaID(u"S", u"s", u"c")), "-");
}

// Walking the chain of sets anew for each class would take minutes.
TEST(ContentElement, WalksALongLoopOfClassesThatShareAChainOfSetsOnce) {
    // Starting over for each class would mean 30,000 times 30,000, or 900 million, visits to sets.
    constexpr std::size_t kLength = 30'000;
    std::deque<DWFClass> classes(kLength);
    std::deque<DWFPropertySet> sets(kLength);
    for (std::size_t index = 0; index < kLength; ++index) {
        classes[index].addBaseClass(classes[(index + 1) % kLength]);
        classes[index].referencePropertySet(sets.front());
        sets[index].referencePropertySet(sets[(index + 1) % kLength]);
    }
    // The last class is the farthest from the first, so the search has to pass through the whole
    // loop to find it.
    classes.back().addProperty(u"n", u"end", u"c");

    EXPECT_EQ(valueOf(classes.front().findProperty(u"n", u"c", false)), "end");
    EXPECT_EQ(valuesOf(classes.front().getAllProperties(false)), "end");
    EXPECT_FALSE(classes.front().getPropertiesBySetID(u"none"));
}

TEST(ContentElement, WritesOnlyInTheDocumentFormAndOnlyLinksThatLive) {
    DWFClass derived(u"c");
    DWFClass unnamed;
    derived.addBaseClass(unnamed);
    // The temporary class is destroyed at the end of this statement, so its reference must be gone
    // when the element is written. The unnamed class lives on and gets a generated id.
    derived.addBaseClass(*std::make_unique<DWFClass>(u"gone"));
    DWFRenderable plain(u"r");
    DWFObject object;

    EXPECT_EQ(withNumberedIds(writtenXML(derived.propertySerializer(), XMLFlag::Content)),
              R"(<dwf:Class id="c" classRefs="#1 "/>)");
    EXPECT_EQ(writtenXML(plain.propertySerializer(), XMLFlag::Content | XMLFlag::EModel),
              R"(<eModel:ContentElement id="r"/>)");
    EXPECT_EQ(writtenXML(derived.propertySerializer(), XMLFlag::Descriptor), "");
    // The missing entity matters only when something is written: this form writes nothing and does
    // not fail, whereas the content form does.
    EXPECT_EQ(writtenXML(object.propertySerializer(), XMLFlag::Descriptor), "");
    EXPECT_EQ(failureOf([&] { writtenXML(object.propertySerializer(), XMLFlag::Content); }),
              "DWFNullPointerException: The entity reference in object should not be NULL");
}

TEST(Object, HasOneParentAndIsNeverItsOwnAncestor) {
    DWFObject a(u"a"), b(u"b"), c(u"c"), d(u"d");
    a.addChild(b);
    a.addChild(c);
    a.addChild(d);
    // Adding a child again neither doubles it nor moves it to the end.
    a.addChild(b);
    EXPECT_EQ(idsOf(a.children()), "b c d");

    // A child has one parent, so adding c to b takes it away from a, and a can no longer remove
    // it.
    b.addChild(c);
    EXPECT_EQ(idsOf(a.children()), "b d");
    EXPECT_EQ(c.parent(), &b);
    EXPECT_FALSE(a.removeChild(c));
    EXPECT_TRUE(a.removeChild(d));
    EXPECT_FALSE(d.parent());

    // The attempt is refused at each depth: a below itself, below its child b and below its
    // grandchild c.
    for (DWFObject* within : {&a, &b, &c}) {
        EXPECT_EQ(failureOf([&] { within->addChild(a); }),
                  "DWFInvalidArgumentException: An object cannot contain itself");
    }
}

TEST(Object, WritesALongChainOfChildrenWithoutRecursing) {
    DWFEntity entity(u"e");
    std::deque<DWFObject> chain(40'000);
    for (std::size_t index = 0; index < chain.size(); ++index) {
        chain[index].setId(u"o");
        chain[index].setEntity(&entity);
        if (index > 0) chain[index - 1].addChild(chain[index]);
    }
    const std::string start = R"(<dwf:Object id="o" entityRef="e">)";
    const std::string end = "</dwf:Object>";

    // An object takes 33 characters for its start and 13 for its end. The innermost one has no
    // children and closes itself, which saves the end tag and adds one slash: 40,000 times 46,
    // minus 13, plus 1, gives 1,839,988.
    EXPECT_EQ(writtenXML(chain.front().propertySerializer(), XMLFlag::Content).size(),
              chain.size() * (start + end).size() - end.size() + 1);
}

TEST(Instance, ReadsLeniently) {
    // Numbers are read as far as they go, so " 12abc" gives 12 and abc gives 0. Only the word true
    // counts as true: yes makes an instance invisible, and 1 does not make it transparent. Values
    // equal to the default are not written, and a node with a prefix is ignored.
    const struct {
        const char* attributes;
        const char* written;
    } cases[] = {
        {"", R"(node="0")"},
        {"node=' 12abc' visible='true' transparent='1' geometricVariation='-1'", R"(node="12")"},
        {"node='abc' visible='yes' transparent='true' geometricVariation='0'",
         R"(node="0" visible="false" transparent="true" geometricVariation="0")"},
        {"dwf:node='5'", R"(node="0")"},
    };
    DWFObject object(u"o");
    for (const auto& [attributes, written] : cases) {
        DWFInstance instance;
        readElement(instance, std::string("<Instance id='i' ") + attributes + "/>");
        EXPECT_EQ(failureOf([&] { writtenXML(instance, XMLFlag::Instances); }),
                  "DWFNullPointerException: The renderable reference in object should not be NULL");

        instance.setRenderable(&object);
        EXPECT_EQ(writtenXML(instance, XMLFlag::Instances),
                  std::string(R"(<dwf:Instance id="i" renderableRef="o" )") + written + "/>");
        EXPECT_EQ(writtenXML(instance, XMLFlag::Content), "");
    }
}

}  // namespace
}  // namespace DWFModel
