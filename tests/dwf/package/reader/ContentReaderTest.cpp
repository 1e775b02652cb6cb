/*
 * Parses small content documents and checks what the content readers build, in which order they
 * hand it on and which nesting they refuse. Several tests let the provide and resolve hooks append
 * to one log string, so that a single comparison covers both the elements and their order. Two
 * tests reuse one reader for more than one document, because the flags and the object ID it was
 * given do not last beyond the document they were set for.
 */
#include "dwf/package/reader/ContentReader.h"

#include <gmock/gmock.h>

#include "support/content.h"
#include "support/engine_failure.h"

namespace DWFModel {
namespace {

using namespace support;

struct Recorder : DWFContentReader {
    explicit Recorder(std::uint32_t flags = eProvideAll) : DWFContentReader(nullptr, flags) {}

    // Logs the id, the container if there is one and a star for each of the element's own
    // properties, then passes the element on. Object b with one property inside a gives "b in a*,
    // ": the star belongs to b, not to a.
    template <class T>
    std::unique_ptr<T> note(std::unique_ptr<T> set, const DWFPropertyContainer* in = nullptr) {
        log += set->id().toUTF8() + (in ? " in " + in->id().toUTF8() : "");
        log += std::string(set->propertiesInOrder().size(), '*') + ", ";
        return set;
    }

    const char* provideVersion(const char* version) override {
        log += std::string(version) + ", ";
        return version;
    }
    std::unique_ptr<DWFClass> provideClass(std::unique_ptr<DWFClass> element,
                                           tUnresolvedList&) override {
        return note(std::move(element));
    }
    std::unique_ptr<DWFObject> provideObject(std::unique_ptr<DWFObject> element,
                                             tUnresolvedList&) override {
        return note(std::move(element));
    }
    // Nested objects arrive here together with their parent, top-level ones in provideObject.
    std::unique_ptr<DWFObject> provideChildObject(std::unique_ptr<DWFObject> child,
                                                  DWFObject* parent, tUnresolvedList&) override {
        return note(std::move(child), parent);
    }
    std::unique_ptr<DWFPropertySet> providePropertySet(std::unique_ptr<DWFPropertySet> set,
                                                       DWFPropertyContainer& container,
                                                       tUnresolvedList&) override {
        return note(std::move(set), &container);
    }
    void resolveClasses() override { log += "classes, "; }
    void resolveFeatures() override { log += "features, "; }
    void resolveObjects() override { log += "objects, "; }
    void resolvePropertySets() override { log += "end"; }

    std::string log;
};

// The class and the innermost object share the id c. The log still tells them apart, as "c*" and
// "c in b".
const std::string kDocument =
    "<dwf:Content version='1' dwf:version='2'>"
    "<dwf:Classes><Class id='c'><Property/><Properties id='s'/></Class></dwf:Classes><Features/>"
    "<Objects><Object id='a'><Object id='b'><Object id='c'/><Property/></Object></Object></Objects>"
    "</dwf:Content>";

TEST(ContentReader, ProvidesFromTheInsideOutAndOnlyWhatIsAskedFor) {
    // An element is provided when it ends, after what it contains: set s before class c, and
    // object c before b before a. Both version attributes are provided, and the property sets are
    // resolved last of all.
    const std::string all = "1, 2, s in c, c*, classes, features, c in b, b in a*, a, objects, end";
    // The flags hold for the first document. By the third one, with nothing set again, the same
    // reader provides everything.
    Recorder reader(Recorder::eProvideClasses);
    parseXML(kDocument, reader);
    EXPECT_EQ(std::exchange(reader.log, {}), "s in c, c*, classes, end");
    // Under a root of another name neither the version nor the class is provided, yet the property
    // sets are still resolved.
    parseXML("<Other version='1'><Classes><Class id='c'><Property/></Class></Classes></Other>",
             reader);
    EXPECT_EQ(std::exchange(reader.log, {}), "end");
    parseXML(kDocument, reader);
    EXPECT_EQ(reader.log, all);
}

TEST(ContentReader, RefusesElementsThatHaveNoPlace) {
    // In the first two cases no container is open when the property or the property set begins. In
    // the third the innermost container is a property set, which cannot be the parent of an
    // object.
    const struct {
        const char* collections;
        const char* message;
    } cases[] = {
        {"<Classes><Note><Property/></Note></Classes>",
         "The PropertyContainer stack and UnresolvedList stack should not be empty."},
        {"<Other><Thing><Properties/></Thing></Other>",
         "The property container stack should have owner container for the current property set."},
        {"<Objects><Object><Properties><Object/></Properties></Object></Objects>",
         "The container at the top of the stack should be a DWFObject."},
    };
    for (const auto& each : cases) {
        EXPECT_EQ(failureOf([&] { ReadContent{each.collections}; }),
                  std::string("DWFUnexpectedException: ") + each.message);
    }
}

TEST(ContentReader, AnElementThatBuiltNothingLeavesItsNeighboursAlone) {
    struct Declining : DWFXMLElementBuilder {
        std::unique_ptr<DWFObject> buildObject(
            const char** attributes, DWFXMLBuildable::tUnresolvedList& unresolved) override {
            // The attribute array ends with a null pointer, so a null first entry means an element
            // without attributes.
            return *attributes ? DWFXMLElementBuilder::buildObject(attributes, unresolved)
                               : nullptr;
        }
    } builder;
    Recorder reader;
    reader.setElementBuilder(builder);

    // The declined object contains a property and a property set. Neither may fall to the
    // enclosing a, which is why "a" is logged without a star and no set appears "in a".
    parseXML(
        "<Content><Objects><Object id='a'><Object><Property/><Properties/></Object>"
        "<Object id='b'/></Object><Object/></Objects></Content>",
        reader);
    EXPECT_EQ(reader.log, "b in a, a, objects, end");
}

TEST(ContentReader, AFilterMayReplaceAnElementThatIsAlreadyPointedAt) {
    struct Replacing : DWFContentReader {
        std::unique_ptr<DWFObject> provideObject(std::unique_ptr<DWFObject>,
                                                 tUnresolvedList&) override {
            // The unnamed argument owns p, so p is destroyed during this call, after its set n and
            // its child c have been linked to it.
            return std::make_unique<DWFObject>(u"other");
        }
    } filter;
    ReadContent content;
    content->DWFContentReader::setFilter(&filter);

    content.read(
        "<Objects><Object id='p'><Properties id='n' refs='n'/><Object id='c' "
        "refs='n'/></Object></Objects>");
    EXPECT_TRUE(content->findElement(u"other"));
    EXPECT_FALSE(content->findElement(u"p"));
    // The child stays in the content although its parent was replaced. Its links must read as null
    // here, not point at the destroyed object.
    EXPECT_FALSE(content->objects().lookup(u"c")->parent());
    EXPECT_FALSE(content->objects().lookup(u"c")->getPropertySets(true));
}

TEST(ContentResourceReader, NeedsAnObjectIdForEachDocumentAndSharesItWithItsFilters) {
    struct InstanceRecorder : DWFContentResourceReader {
        const char* provideVersion(const char* version) override {
            log += std::string(version) + ", ";
            return version;
        }
        std::unique_ptr<DWFInstance> provideInstance(std::unique_ptr<DWFInstance> instance,
                                                     const DWFCore::DWFString& renderableRef,
                                                     const DWFCore::DWFString& objectId) override {
            log += instance->id().toUTF8() + ">" + renderableRef.toUTF8() + "@" +
                   objectId.toUTF8() + ", ";
            return instance;
        }
        void resolveInstances() override { log += "end"; }
        std::string log;
    } reader, filter, innermost;
    const std::string document =
        "<ContentResource version='1'><dwf:Instances><Instance id='a' renderableRef='o'/><Note/>"
        "<Instance id='b'/></dwf:Instances></ContentResource>";

    // The chain is built from the inside and the ID is set before the reader gets its filter. It
    // must still reach the innermost one.
    filter.setFilter(&innermost);
    reader.setObjectID(u"r");
    reader.setFilter(&filter);
    EXPECT_EQ(innermost.objectID(), u"r");

    parseXML(document, reader);
    EXPECT_EQ(reader.log, "1, a>o@r, b>@r, end");
    // The filter sees the same version and instances but not the final resolving, hence no "end".
    EXPECT_EQ(filter.log, "1, a>o@r, b>@r, ");
    // The first document used up the object ID, so a second one fails until setObjectID is called
    // again.
    EXPECT_EQ(failureOf([&] { parseXML(document, reader); }),
              "DWFUnexpectedException: The object ID of the resource needs to be set on the reader "
              "before using it.");
}

}  // namespace
}  // namespace DWFModel
