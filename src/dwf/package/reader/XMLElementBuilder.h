/*
 * Offers a virtual operation for each kind of object, which takes the attributes of an element and
 * hands the object to the caller in a `unique_ptr`. Some operations take only the attributes,
 * others also a package reader, a sequence number or a list of unresolved ids. The class has no
 * data members, so its own operations can be called in any order and affect each other only
 * through a list that the caller shares between them.
 */
#pragma once

#include <cstdint>
#include <memory>

#include "dwf/package/reader/XMLBuildable.h"

namespace DWFModel {

// The names are enough for the declarations below. Code that lets a returned `unique_ptr` destroy
// its object has to include the header of that class, since the default deleter needs the complete
// type.
class DWFBookmark;
class DWFClass;
class DWFContent;
class DWFDefinedObject;
class DWFDefinedObjectInstance;
class DWFContentPresentation;
class DWFContentPresentationModelViewNode;
class DWFContentPresentationNode;
class DWFContentPresentationReferenceNode;
class DWFContentPresentationResource;
class DWFContentPresentationView;
class DWFDependency;
class DWFEntity;
class DWFFeature;
class DWFFontResource;
class DWFGraphicResource;
class DWFGroup;
class DWFImageResource;
class DWFInstance;
class DWFInterface;
class DWFObject;
class DWFPackageReader;
class DWFPaper;
class DWFProperty;
class DWFPropertySet;
class DWFPropertyReference;
class DWFResource;
class DWFSource;
class DWFUnits;

/// Makes the object for an element and has it read its attributes. Readers build everything
/// through one of these, so a subclass can change what they build.
///
/// A package reader is borrowed by the object built, to open its data later, and may be null.
class DWFXMLElementBuilder {
public:
    // Lets a subclass be deleted through a pointer to this class.
    virtual ~DWFXMLElementBuilder() = default;

    // An override has to keep this exact return type, as `unique_ptr` has no covariant returns,
    // but the object in it may be of a class derived from `DWFResource`. The override also takes
    // over the reading of the attributes, unless it calls the base operation, whose result has
    // already read them.
    virtual std::unique_ptr<DWFResource> buildResource(const char** attributes,
                                                       DWFPackageReader* reader);
    virtual std::unique_ptr<DWFFontResource> buildFontResource(const char** attributes,
                                                               DWFPackageReader* reader);
    virtual std::unique_ptr<DWFImageResource> buildImageResource(const char** attributes,
                                                                 DWFPackageReader* reader);
    virtual std::unique_ptr<DWFGraphicResource> buildGraphicResource(const char** attributes,
                                                                     DWFPackageReader* reader);
    virtual std::unique_ptr<DWFContentPresentationResource> buildContentPresentationResource(
        const char** attributes, DWFPackageReader* reader);

    // This and the presentation operations below get no package reader, and each makes a single
    // object: placing nodes in views is up to the caller.
    virtual std::unique_ptr<DWFContentPresentation> buildContentPresentation(
        const char** attributes);
    virtual std::unique_ptr<DWFContentPresentationView> buildContentPresentationView(
        const char** attributes);
    virtual std::unique_ptr<DWFPropertyReference> buildPropertyReference(const char** attributes);
    virtual std::unique_ptr<DWFContentPresentationNode> buildContentPresentationNode(
        const char** attributes);
    virtual std::unique_ptr<DWFContentPresentationReferenceNode>
    buildContentPresentationReferenceNode(const char** attributes);
    virtual std::unique_ptr<DWFContentPresentationModelViewNode>
    buildContentPresentationModelViewNode(const char** attributes);

    virtual std::unique_ptr<DWFBookmark> buildBookmark(const char** attributes);
    virtual std::unique_ptr<DWFDependency> buildDependency(const char** attributes);
    virtual std::unique_ptr<DWFInterface> buildInterface(const char** attributes);
    virtual std::unique_ptr<DWFPaper> buildPaper(const char** attributes);
    virtual std::unique_ptr<DWFProperty> buildProperty(const char** attributes);
    virtual std::unique_ptr<DWFSource> buildSource(const char** attributes);
    virtual std::unique_ptr<DWFUnits> buildUnits(const char** attributes);

    virtual std::unique_ptr<DWFDefinedObject> buildDefinedObject(const char** attributes);
    // The caller chooses `sequence`; the builder does not count.
    virtual std::unique_ptr<DWFDefinedObjectInstance> buildDefinedObjectInstance(
        const char** attributes, std::uint32_t sequence);

    /// A content alone cannot do without `reader`: null is a `DWFInvalidArgumentException`.
    virtual std::unique_ptr<DWFContent> buildContent(const char** attributes,
                                                     DWFPackageReader* reader);
    virtual std::unique_ptr<DWFInstance> buildInstance(const char** attributes);

    /// \name Content elements and property sets
    /// The ids of what the object links to are appended to `unresolved`.
    /// @{
    virtual std::unique_ptr<DWFClass> buildClass(const char** attributes,
                                                 DWFXMLBuildable::tUnresolvedList& unresolved);
    // An override that reads the attributes itself has to call the form of `parseAttributeList`
    // that takes the list. In a class that overrides only that form, the other reads nothing and
    // no ids are recorded.
    virtual std::unique_ptr<DWFFeature> buildFeature(const char** attributes,
                                                     DWFXMLBuildable::tUnresolvedList& unresolved);
    virtual std::unique_ptr<DWFEntity> buildEntity(const char** attributes,
                                                   DWFXMLBuildable::tUnresolvedList& unresolved);
    virtual std::unique_ptr<DWFObject> buildObject(const char** attributes,
                                                   DWFXMLBuildable::tUnresolvedList& unresolved);
    virtual std::unique_ptr<DWFGroup> buildGroup(const char** attributes,
                                                 DWFXMLBuildable::tUnresolvedList& unresolved);
    // The list may already hold entries from other objects, so an override appends to it and does
    // not clear it.
    virtual std::unique_ptr<DWFPropertySet> buildPropertySet(
        const char** attributes, DWFXMLBuildable::tUnresolvedList& unresolved);
    /// @}
};

}  // namespace DWFModel
