/*
 * Turns the attributes of one element into one object, which the caller then owns. The build
 * operations differ only in the type and the constructor arguments that they pass to one of two
 * templates: `_build` for types that read attributes alone, `buildLinked` for those that also
 * report the ids of other objects. Both create the object with `construct` and then have it read
 * its attributes. Nothing is kept between calls, and no object is joined to another here, so a
 * parent and its children are separate results.
 */
#include "dwf/package/reader/XMLElementBuilder.h"

#include "dwf/package/Bookmark.h"
#include "dwf/package/Dependency.h"
#include "dwf/package/FontResource.h"
#include "dwf/package/GraphicResource.h"
#include "dwf/package/ImageResource.h"
#include "dwf/package/Interface.h"
#include "dwf/package/Paper.h"
#include "dwf/package/Property.h"
#include "dwf/package/Resource.h"
#include "dwf/package/Source.h"
#include "dwf/package/Units.h"
#include "dwf/package/content/Content.h"
#include "dwf/package/content/DefinedObject.h"
#include "dwf/presentation/ContentPresentationResource.h"
#include "dwfcore/Memory.h"

namespace DWFModel {
namespace {

/// An element's attributes, and the build operation that was called for them, which a failure
/// names.
struct Attributes {
    // Not explicit, because the build operations pass a plain `const char**` and rely on the
    // conversion. The default `caller` is evaluated where that conversion happens, so for a paper
    // `place` lies in `buildPaper`. If the conversion were made inside `_build`, all types would
    // report the same place.
    Attributes(const char** given,
               platform::SourceLocation caller = platform::SourceLocation::current())
        : list(given), place(caller) {}

    // Borrowed: only the pointer is copied, so the array has to last until the build operation
    // returns.
    const char** list;
    platform::SourceLocation place;
};

// The arguments are copied, which suits the pointers and numbers passed here; a constructor that
// must bind to the caller's own object would need references.
template <class T, class... Arguments>
std::unique_ptr<T> construct(platform::SourceLocation place, Arguments... arguments) {
    return DWFCore::allocate<T>({u"Failed to allocate DWFXMLBuildable object", place},
                                arguments...);
}

/// A new `T`, constructed from `arguments`, that has read `attributes`.
template <class T, class... Arguments>
std::unique_ptr<T> _build(Attributes attributes, Arguments... arguments) {
    // Construction and reading are separate steps, since a virtual call from a base constructor
    // would not reach the override in `T`. The object is owned from here on, so it is released if
    // reading throws.
    auto object = construct<T>(attributes.place, arguments...);
    // The call goes through the base because a `T` that declares only the two-argument form would
    // hide this one by name. It is virtual, so an override in `T` still runs.
    static_cast<DWFXMLBuildable&>(*object).parseAttributeList(attributes.list);
    return object;
}

using Unresolved = DWFXMLBuildable::tUnresolvedList;

/// The same for a class that names other objects.
template <class T>
std::unique_ptr<T> buildLinked(Attributes attributes, Unresolved& unresolved) {
    auto object = construct<T>(attributes.place);
    // `unresolved` is neither cleared before nor restored after, so one list can gather the ids of
    // many elements, and entries added before an exception stay in it.
    object->parseAttributeList(attributes.list, unresolved);
    return object;
}

}  // namespace

std::unique_ptr<DWFResource> DWFXMLElementBuilder::buildResource(const char** attributes,
                                                                 DWFPackageReader* reader) {
    // `attributes` becomes an `Attributes` in this call. `reader` goes to the constructor, before
    // any attribute is read.
    return _build<DWFResource>(attributes, reader);
}

std::unique_ptr<DWFFontResource> DWFXMLElementBuilder::buildFontResource(const char** attributes,
                                                                         DWFPackageReader* reader) {
    return _build<DWFFontResource>(attributes, reader);
}

std::unique_ptr<DWFImageResource> DWFXMLElementBuilder::buildImageResource(
    const char** attributes, DWFPackageReader* reader) {
    return _build<DWFImageResource>(attributes, reader);
}

std::unique_ptr<DWFGraphicResource> DWFXMLElementBuilder::buildGraphicResource(
    const char** attributes, DWFPackageReader* reader) {
    return _build<DWFGraphicResource>(attributes, reader);
}

std::unique_ptr<DWFContentPresentationResource>
DWFXMLElementBuilder::buildContentPresentationResource(const char** attributes,
                                                       DWFPackageReader* reader) {
    return _build<DWFContentPresentationResource>(attributes, reader);
}

std::unique_ptr<DWFContentPresentation> DWFXMLElementBuilder::buildContentPresentation(
    const char** attributes) {
    // With no further arguments the object is default-constructed, and the attributes are all that
    // it is given here.
    return _build<DWFContentPresentation>(attributes);
}

std::unique_ptr<DWFContentPresentationView> DWFXMLElementBuilder::buildContentPresentationView(
    const char** attributes) {
    return _build<DWFContentPresentationView>(attributes);
}

std::unique_ptr<DWFPropertyReference> DWFXMLElementBuilder::buildPropertyReference(
    const char** attributes) {
    return _build<DWFPropertyReference>(attributes);
}

std::unique_ptr<DWFContentPresentationNode> DWFXMLElementBuilder::buildContentPresentationNode(
    const char** attributes) {
    return _build<DWFContentPresentationNode>(attributes);
}

std::unique_ptr<DWFContentPresentationReferenceNode>
DWFXMLElementBuilder::buildContentPresentationReferenceNode(const char** attributes) {
    return _build<DWFContentPresentationReferenceNode>(attributes);
}

std::unique_ptr<DWFContentPresentationModelViewNode>
DWFXMLElementBuilder::buildContentPresentationModelViewNode(const char** attributes) {
    return _build<DWFContentPresentationModelViewNode>(attributes);
}

std::unique_ptr<DWFBookmark> DWFXMLElementBuilder::buildBookmark(const char** attributes) {
    return _build<DWFBookmark>(attributes);
}

std::unique_ptr<DWFDependency> DWFXMLElementBuilder::buildDependency(const char** attributes) {
    return _build<DWFDependency>(attributes);
}

std::unique_ptr<DWFInterface> DWFXMLElementBuilder::buildInterface(const char** attributes) {
    return _build<DWFInterface>(attributes);
}

std::unique_ptr<DWFPaper> DWFXMLElementBuilder::buildPaper(const char** attributes) {
    return _build<DWFPaper>(attributes);
}

std::unique_ptr<DWFProperty> DWFXMLElementBuilder::buildProperty(const char** attributes) {
    return _build<DWFProperty>(attributes);
}

std::unique_ptr<DWFSource> DWFXMLElementBuilder::buildSource(const char** attributes) {
    return _build<DWFSource>(attributes);
}

std::unique_ptr<DWFUnits> DWFXMLElementBuilder::buildUnits(const char** attributes) {
    return _build<DWFUnits>(attributes);
}

std::unique_ptr<DWFDefinedObject> DWFXMLElementBuilder::buildDefinedObject(
    const char** attributes) {
    return _build<DWFDefinedObject>(attributes);
}

std::unique_ptr<DWFDefinedObjectInstance> DWFXMLElementBuilder::buildDefinedObjectInstance(
    const char** attributes, std::uint32_t sequence) {
    // The caller supplies `sequence`, which reaches the constructor before the attributes are
    // read.
    return _build<DWFDefinedObjectInstance>(attributes, sequence);
}

std::unique_ptr<DWFContent> DWFXMLElementBuilder::buildContent(const char** attributes,
                                                               DWFPackageReader* reader) {
    // `reader` is not checked at this point; it reaches the constructor as given.
    return _build<DWFContent>(attributes, reader);
}

std::unique_ptr<DWFInstance> DWFXMLElementBuilder::buildInstance(const char** attributes) {
    return _build<DWFInstance>(attributes);
}

std::unique_ptr<DWFClass> DWFXMLElementBuilder::buildClass(const char** attributes,
                                                           Unresolved& unresolved) {
    // This operation and those below use `buildLinked`, because `_build` calls the form of
    // `parseAttributeList` that has nowhere to put ids.
    return buildLinked<DWFClass>(attributes, unresolved);
}

std::unique_ptr<DWFFeature> DWFXMLElementBuilder::buildFeature(const char** attributes,
                                                               Unresolved& unresolved) {
    return buildLinked<DWFFeature>(attributes, unresolved);
}

std::unique_ptr<DWFEntity> DWFXMLElementBuilder::buildEntity(const char** attributes,
                                                             Unresolved& unresolved) {
    return buildLinked<DWFEntity>(attributes, unresolved);
}

std::unique_ptr<DWFObject> DWFXMLElementBuilder::buildObject(const char** attributes,
                                                             Unresolved& unresolved) {
    return buildLinked<DWFObject>(attributes, unresolved);
}

std::unique_ptr<DWFGroup> DWFXMLElementBuilder::buildGroup(const char** attributes,
                                                           Unresolved& unresolved) {
    return buildLinked<DWFGroup>(attributes, unresolved);
}

std::unique_ptr<DWFPropertySet> DWFXMLElementBuilder::buildPropertySet(const char** attributes,
                                                                       Unresolved& unresolved) {
    return buildLinked<DWFPropertySet>(attributes, unresolved);
}

}  // namespace DWFModel
