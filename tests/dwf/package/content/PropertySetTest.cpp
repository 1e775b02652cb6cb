/*
 * Builds graphs of property sets, from XML or by hand, and checks how searches walk them, which
 * definition wins and what is written. A set reaches others through owned sub sets and through
 * references, and the references may form loops. Results are compared as ids or values joined in
 * the order they were found, so the walking order is itself under test. The last tests cover the
 * refusal of plain containers, the transfer of sets and the ids made while writing.
 */
#include "dwf/package/content/PropertySet.h"

#include <gmock/gmock.h>

#include "support/content.h"
#include "support/engine_failure.h"

namespace DWFModel {
namespace {

using namespace support;
using Set = DWFPropertySet;

// The id is put in unescaped, so it must not contain quotes or markup.
std::string set(const std::string& id, const std::string& attributes, const std::string& inside) {
    return "<Properties id='" + id + "' " + attributes + ">" + inside + "</Properties>";
}

/// A set with a property that has its id as name and value.
std::string marked(const std::string& id, const std::string& attributes = "",
                   const std::string& inside = "") {
    // The matching id and value let one list of words describe both the sets and the properties
    // found.
    return set(id, attributes, property(id, id) + inside);
}

ReadContent shared(const std::string& sets) {
    return ReadContent("<SharedProperties>" + sets + "</SharedProperties>");
}

// top ─┬ a ── a1              top → r → r2 → top
//      └ shut (closed) ── t   a → far      r ── r1
const std::string kSets =
    marked("top", "refs='r'",
           marked("a", "refs='far'", marked("a1")) + marked("shut", "closed='true'", marked("t"))) +
    marked("r", "refs='r2 nowhere'", marked("r1")) + marked("r2", "refs='top'") + marked("far");

TEST(PropertySet, FindsAPropertyAlongSubSetsOrAlongReferencesButNotBoth) {
    ReadContent content = shared(kSets);
    const Set& top = *content->sharedPropertySets().lookup(u"top");

    // A dash stands for nothing found. The open column leaves closed sets shut and the other
    // enters them, which matters for "t" alone. "r2" is reached by two references in a row, but
    // "far" needs a reference after a sub set and "r1" a sub set after a reference.
    const struct {
        const char* name;
        const char* open;
        const char* all;
    } cases[] = {
        {"top", "top", "top"}, {"a1", "a1", "a1"}, {"shut", "shut", "shut"}, {"t", "-", "t"},
        {"r2", "r2", "r2"},    {"far", "-", "-"},  {"r1", "-", "-"},         {"none", "-", "-"},
    };
    for (const auto& [name, open, all] : cases) {
        EXPECT_EQ(valueOf(top.findProperty(name, u"c", false)), open) << name;
        EXPECT_EQ(valueOf(top.findProperty(name, u"c", true)), all) << name;
    }
}

TEST(PropertySet, CollectsLevelByLevelAndStopsAtClosedSets) {
    ReadContent content = shared(kSets);
    const Set& top = *content->sharedPropertySets().lookup(u"top");

    // Everything below the sub sets of top comes before the referenced "r", which puts "far" ahead
    // of it. "r2" leads back to top, whose property is still listed once.
    EXPECT_EQ(valuesOf(top.getAllProperties(false)), "top a a1 far r r1 r2");
    EXPECT_EQ(valuesOf(top.getAllProperties(true)), "top a shut a1 far t r r1 r2");
    EXPECT_EQ(valuesOf(top.getProperties(u"c", false)), "top a a1 far r r1 r2");
    // Here the references of a set stand beside its sub sets, so "r" precedes "a1". The closed set
    // is listed itself, but what is inside it is left out.
    EXPECT_EQ(idsOf(top.getPropertySets(false)), "a shut r a1 far r1 r2");
    EXPECT_EQ(idsOf(top.getPropertySets(true)), "a shut r a1 far t r1 r2");
    // Being closed does not hide a set's contents when the search starts at that set.
    EXPECT_EQ(valuesOf(top.subSets()[1]->getAllProperties(false)), "shut t");
    EXPECT_FALSE(top.getProperties(u"other", true));
    EXPECT_FALSE(content->sharedPropertySets().lookup(u"far")->getPropertySets(true));
}

TEST(PropertySet, TheNearestDefinitionWins) {
    Set top;
    Set referenced;
    top.referencePropertySet(referenced);
    Set& first = *top.addPropertySet(u"first");
    Set& second = *top.addPropertySet(u"second");
    top.addProperty(u"z", u"1", u"c");
    top.addProperty(u"a", u"2", u"c");
    top.addProperty(u"a", u"3");
    first.addPropertySet(u"deep")->addProperty(u"b", u"deep", u"c");
    second.addProperty(u"a", u"hidden", u"c");
    second.addProperty(u"b", u"4", u"c");
    referenced.addProperty(u"b", u"referenced", u"c");

    // "deep" is one level further down, and sub sets are searched before references, so "4" from
    // the second set wins over both other values.
    EXPECT_EQ(valueOf(top.findProperty(u"b", u"c", false)), "4");
    // Name and category together identify a property: "2" and "3" share a name and are both kept,
    // while "hidden" repeats the name and category of "2" and is dropped.
    EXPECT_EQ(valuesOf(top.getAllProperties(false)), "1 2 3 4");
    // Within one category the properties of a set come by name, so "a" precedes "z", and those of
    // the next set follow.
    EXPECT_EQ(valuesOf(top.getProperties(u"c", false)), "2 1 4");
    EXPECT_EQ(valuesOf(top.getProperties(u"", false)), "3");
}

TEST(PropertySet, FindsASetByComparingEachListBeforeSearchingBelowIt) {
    // Each takes the key from the set that came before it in the search.
    ReadContent content = shared(kSets);
    const Set& top = *content->sharedPropertySets().lookup(u"top");
    // Every set below top gets the same key. Clearing it on the set just found makes the next
    // search return the following one, and the loop ends when no set has the key.
    for (Set* each : top.getPropertySets(true)) each->setSchemaID(u"key");
    std::vector<Set*> order;
    while (Set* const found = top.findPropertySet(u"key", Set::eKeySchemaID)) {
        order.push_back(found);
        found->setSchemaID({});
    }
    EXPECT_EQ(idsOf(order), "a shut a1 far t r r1 r2");

    // The search does not consider the set it starts from, even though "r2" refers back to it.
    EXPECT_FALSE(top.findPropertySet(u"top", Set::eKeyID));
    // A key kind outside the enumeration finds nothing.
    EXPECT_FALSE(top.findPropertySet(u"a", static_cast<Set::KeyKind>(7)));
    EXPECT_EQ(valueOf(top.findPropertyInSet(u"a", u"a1", u"c", Set::eKeyID)), "a1");
    // "top" is not within reach of set "a", so its property is not found from there.
    EXPECT_EQ(valueOf(top.findPropertyInSet(u"a", u"top", u"c", Set::eKeyID)), "-");
}

TEST(PropertySet, WalksALongLoopOfReferencesWithoutRecursing) {
    // The remainder closes the ring: set 59999 refers to 0. Each set names the next one twice, so
    // a walk that did not remember visited sets would double its work at each step.
    constexpr int kLength = 60'000;
    std::string sets;
    for (int index = 0; index < kLength; ++index) {
        const std::string next = std::to_string((index + 1) % kLength);
        sets += set(std::to_string(index), "refs='" + next + " " + next + "'", "");
    }
    ReadContent content = shared(sets);
    const Set& first = *content->sharedPropertySets().lookup(u"0");
    Set* const last = first.findPropertySet(u"59999", Set::eKeyID);
    ASSERT_TRUE(last);
    last->addProperty(u"n", u"end", u"c");

    EXPECT_EQ(valueOf(first.findProperty(u"n", u"c", false)), "end");
    EXPECT_EQ(valuesOf(first.getAllProperties(false)), "end");
    // A search for a missing id has to go round the whole ring and then stop.
    EXPECT_FALSE(first.findPropertySet(u"none", Set::eKeyID));
}

TEST(PropertySet, HoldsNothingButSets) {
    const std::string refusal =
        "DWFInvalidArgumentException: Property sets only accept property set derived classes as "
        "containers to ";
    Set top;
    DWFPropertyContainer plain;
    // The plain container needs a plain child, because copying is refused on account of what would
    // be added or referenced.
    plain.addPropertyContainer(std::make_unique<DWFPropertyContainer>());

    EXPECT_EQ(
        failureOf([&] { top.addPropertyContainer(std::make_unique<DWFPropertyContainer>()); }),
        refusal + "add.");
    EXPECT_EQ(failureOf([&] { top.referencePropertyContainer(plain); }), refusal + "reference.");
    EXPECT_EQ(failureOf([&] { top.copyProperties(plain, true, false); }), refusal + "add.");
    EXPECT_EQ(failureOf([&] { top.copyProperties(plain, false, false); }), refusal + "reference.");
    EXPECT_FALSE(top.getPropertySets(true));

    ReadContent content;
    top.setContent(&*content);
    Set source;
    Set* const taken = source.addPropertySet(u"taken");
    // With these flags the sub set itself is handed over, so its parent and its content change to
    // those of the new owner.
    top.copyProperties(source, true, false);
    EXPECT_EQ(taken->parent(), &top);
    EXPECT_EQ(taken->content(), &*content);
}

TEST(PropertySet, WritesReferencesAsIdsAndKeepsThoseItMakes) {
    Set top(u"Top");
    Set referenced;
    top.setSchemaID(u"s");
    top.setSetID(u"k");
    top.setClosed(true);
    top.referencePropertySet(referenced);
    // This set is both a sub set and a reference, so its id "#3" appears in the refs and again on
    // the nested element, while the purely referenced set appears as an id alone.
    top.referencePropertySet(*top.addPropertySet(u""));
    top.addProperty(u"n", u"v");

    const std::string written = writtenXML(top.propertySerializer(), 0);
    EXPECT_EQ(withNumberedIds(written),
              R"(<Properties id="#1" label="Top" schemaId="s" setId="k" closed="true" )"
              R"(refs="#2 #3 "><Property name="n" value="v"/><Properties id="#3"/></Properties>)");
    // The raw text is compared, not the numbered form, so ids made anew by the second writing
    // would show up.
    EXPECT_EQ(writtenXML(top.propertySerializer(), 0), written);
}

}  // namespace
}  // namespace DWFModel
