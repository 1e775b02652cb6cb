#pragma once

#include <map>
#include <memory>
#include <string_view>

#include "dwf/package/Source.h"
#include "dwf/package/reader/XMLElementBuilder.h"
#include "dwf/package/utility/ResourceContainer.h"
#include "platform/source_location.h"

namespace DWFModel {

class DWFContentManager;
class DWFContentResourceReader;
class DWFObjectDefinition;
class DWFObjectDefinitionReader;
class DWFContentPresentationReader;
class DWFSectionDescriptorReader;
class DWFXMLCallback;

/// One document of a package, such as a plotted page: a named group of resources and properties.
///
/// The manifest gives a section its name and a first list of resources, and `readDescriptor` the
/// rest. This class itself stands for a section of a type that no factory knows.
class DWFSection : public DWFXMLBuildable,
                   public DWFXMLSerializable,
                   public DWFCore::DWFOwnable,
                   public DWFResourceContainer,
                   public DWFPropertyContainer,
                   public DWFXMLElementBuilder {
public:
    class Factory;

    /// From the object id of a resource to the id of a content that it holds data for.
    using ResourceContentMap = std::multimap<DWFCore::DWFString, DWFCore::DWFString>;

    /// `packageReader` is borrowed and may be null.
    DWFSection(DWFCore::DWFString type, DWFCore::DWFString name, DWFCore::DWFString title,
               DWFPackageReader* packageReader);
    ~DWFSection() override;

    /// Null when there is none, or no longer one.
    DWFPackageReader* packageReader() const { return packageReader_.get(); }

    const DWFCore::DWFString& type() const { return type_; }

    /// Also the folder of the section's resources when the package is written.
    const DWFCore::DWFString& name() const { return name_; }

    /// The name becomes the type, "_" and `suffix`.
    virtual void rename(const DWFCore::DWFString& suffix);

    /// What a viewer shows. A descriptor calls it "name".
    const DWFCore::DWFString& title() const { return title_; }
    virtual void setTitle(const DWFCore::DWFString& title) { title_ = title; }

    const DWFCore::DWFString& objectID() const { return objectID_; }

    /// Of the descriptor; 0 until that has been read.
    double version() const { return version_; }

    /// -1 when it is not stated.
    double plotOrder() const { return plotOrder_; }
    virtual void setPlotOrder(double order) { plotOrder_ = order; }

    const DWFSource& source() const { return source_; }
    void setSource(const DWFSource& source) { source_ = source; }

    /// \name Values that a descriptor keeps as hidden properties
    /// @{
    virtual const DWFCore::DWFString& label() const { return label_; }
    virtual void setLabel(const DWFCore::DWFString& label) { label_ = label; }

    virtual const DWFCore::DWFString& labelIconResourceId() const { return labelIconResourceId_; }
    virtual void setLabelIconResourceId(const DWFCore::DWFString& id) { labelIconResourceId_ = id; }

    /// While `resource` lives, its object id is written in place of `labelIconResourceId()`.
    virtual void setLabelIconResource(DWFResource* resource) { labelIconResource_ = resource; }

    virtual const DWFCore::DWFString& initialURI() const { return initialURI_; }
    virtual void setInitialURI(const DWFCore::DWFString& uri) { initialURI_ = uri; }
    /// @}

    /// The manifest's entry for this kind of section; null for a kind that has none.
    virtual std::unique_ptr<DWFInterface> buildInterface();
    using DWFXMLElementBuilder::buildInterface;

    /// \name The descriptor
    /// Malformed XML is a `DWFIOException`, and what came before the error has been provided.
    /// @{

    /// Reads the first resource of the role "descriptor" and returns it; without one, throws
    /// `DWFDoesNotExistException`.
    ///
    /// With a null `reader` a section of a known kind fills itself, and any other throws
    /// `DWFInvalidArgumentException`. Each resource that the descriptor lists then replaces, and
    /// deletes, the one held under its href, except for the resource being read.
    virtual DWFResource* readDescriptor(DWFSectionDescriptorReader* reader = nullptr);
    virtual void readDescriptor(DWFSectionDescriptorReader& reader, DWFResource& resource);
    virtual void readDescriptor(DWFSectionDescriptorReader& reader,
                                DWFCore::DWFInputStream& stream);

    /// As the form without a reader, but the resources that the descriptor lists go to `listed`,
    /// each replacing the one held there under its href, and this section's stay as they were.
    /// What else the descriptor holds comes to the section as ever. So one reading serves every
    /// section of this type that names the same descriptor.
    DWFResource* readDescriptorListingTo(DWFResourceContainer& listed);
    /// @}

    /// Parses a descriptor, object-definition, content-definition or presentation document into
    /// `reader`. A malformed document, or no memory for the parse, fails in this operation's name.
    static void _parseDocument(DWFCore::DWFInputStream& stream, DWFXMLCallback& reader);

    /// \name The contents that resources hold data for
    /// @{

    /// Adds to `map`.
    virtual void getResourceContentMapping(ResourceContentMap& map) const;

    /// Takes one id from the resource's content ids and adds another; an empty id is passed over.
    /// Throws `DWFNullPointerException` when there is no such resource.
    virtual void updateResourceContentMapping(DWFResource* resource,
                                              const DWFCore::DWFString& oldContentId,
                                              const DWFCore::DWFString& newContentId);
    virtual void updateResourceContentMapping(const DWFCore::DWFString& resourceObjectId,
                                              const DWFCore::DWFString& oldContentId,
                                              const DWFCore::DWFString& newContentId);
    /// @}

    /// \name Content definitions
    /// Each lists the instances that the section's graphics have of one content's elements. The
    /// contents stay the manager's, and a filter is borrowed for the call.
    /// @{

    /// That of the manifest which filed the section; null when there is none, or no longer one.
    DWFContentManager* contentManager() const { return contentManager_.get(); }
    void setContentManager(DWFContentManager* manager);

    /// The content that `resource` belongs to, with the resource's instances read into it once.
    ///
    /// Null for a resource of another role, and for a content that is not loaded unless `load`.
    /// Throws `DWFUnexpectedException` when the resource names no content that the manager has. If
    /// reading fails, none of the resource's instances is kept.
    virtual DWFContent* getContentDefinition(DWFResource* resource,
                                             DWFContentResourceReader* filter = nullptr,
                                             bool load = true);

    /// The same for every content definition, by the object id of its resource.
    virtual void getContentDefinitions(DWFCore::DWFStringKeySkipList<DWFContent*>& list,
                                       DWFContentResourceReader* filter = nullptr,
                                       bool load = true);

    /// In the order of those ids; null when there is none.
    virtual std::unique_ptr<DWFCore::DWFCachingIterator<DWFContent*>> getContentDefinitions(
        DWFContentResourceReader* filter = nullptr, bool load = true);

    /// A null `resource` means every content definition.
    virtual void readContentDefinition(DWFContentResourceReader& reader,
                                       DWFResource* resource = nullptr);
    virtual void readContentDefinition(DWFXMLCallback& reader, DWFCore::DWFInputStream& stream);
    /// @}

    /// \name Object definitions
    /// A null `resource` means all of them, those of markups first. A filter is borrowed for the
    /// call.
    /// @{
    virtual std::unique_ptr<DWFObjectDefinition> getObjectDefinition(
        DWFObjectDefinitionReader* filter = nullptr, DWFResource* resource = nullptr);
    virtual void readObjectDefinition(DWFObjectDefinitionReader& reader,
                                      DWFResource* resource = nullptr);
    virtual void readObjectDefinition(DWFXMLCallback& reader, DWFCore::DWFInputStream& stream);
    /// @}

    /// \name Content presentations
    /// @{
    virtual void readContentPresentations(DWFXMLCallback& reader, DWFCore::DWFInputStream& stream);

    /// A null `resource` stands for all that have one of the two presentation roles.
    virtual void readContentPresentations(DWFContentPresentationReader& reader,
                                          DWFResource* resource);

    /// Has `resource` read its presentations, through `filter` if that is not null. Throws
    /// `DWFInvalidArgumentException` unless it is a `DWFContentPresentationResource`.
    virtual void readContentPresentations(DWFContentPresentationReader* filter,
                                          DWFResource* resource);

    /// Has each resource of a presentation role read its presentations; once that has succeeded,
    /// does nothing. Throws `std::bad_cast` at a resource of such a role and another class.
    virtual void loadContentPresentations();
    /// @}

    void parseAttributeList(const char** attributes) override;

    /// Writes the manifest's entry, or else the descriptor, as `flags` ask.
    void serializeXML(DWFXMLSerializer& serializer, XMLFlags flags) override;

protected:
    /// The reader that fills this very section; null for a section of no known kind.
    virtual DWFSectionDescriptorReader* ownDescriptorReader() { return nullptr; }

    void setObjectID(const DWFCore::DWFString& id) { objectID_ = id; }
    void setVersion(double version) { version_ = version; }

    /// Takes the label, its icon or the initial URI from a property that has the name of one.
    void readHiddenProperty(const DWFProperty& property);

    /// As `addResource`, so the resource held under the same href is removed and deleted; but drops
    /// a resource that would replace the one being read.
    void addDescribedResource(std::unique_ptr<DWFResource> resource);

    /// Writes the properties and the resources. A kind puts its root element around them.
    virtual void serializeDescriptor(DWFXMLSerializer& serializer, XMLFlags flags);

    /// Opens a descriptor's root in the namespace that the flag `family` names, declares that and
    /// writes the version. Returns the flags for everything inside.
    XMLFlags startDescriptor(DWFXMLSerializer& serializer, XMLFlags flags, XMLFlags family,
                             std::u16string_view root) const;

    /// Throws `DWFNullPointerException` for a resource that gives no stream.
    static void parseResource(DWFResource& resource, DWFXMLCallback& reader,
                              platform::SourceLocation place = platform::SourceLocation::current());

    void resourceAdded(DWFResource& resource) override;
    void resourceRemoved(DWFResource& resource) noexcept override;

private:
    friend class DWFSectionBuilder;

    void storeHiddenProperties(DWFXMLSerializer& serializer);
    DWFContent& contentOf(
        const DWFResource& resource,
        platform::SourceLocation place = platform::SourceLocation::current()) const;

    DWFCore::DWFString type_;
    DWFCore::DWFString name_;
    DWFCore::DWFString title_;
    DWFCore::DWFString label_;
    DWFCore::DWFString labelIconResourceId_;
    WeakLink<DWFResource> labelIconResource_;
    DWFCore::DWFString initialURI_;
    DWFCore::DWFString objectID_;
    double version_ = 0;
    double plotOrder_ = -1;
    DWFSource source_;
    WeakLink<DWFPackageReader> packageReader_;
    std::multimap<const DWFResource*, DWFCore::DWFString> resourceContents_;
    const DWFResource* descriptorBeingRead_ = nullptr;
    DWFResourceContainer* listedElsewhere_ = nullptr;
    WeakLink<DWFContentManager> contentManager_;

    bool presentationsLoaded_ = false;
};

/// Makes the sections of one type for a `DWFSectionBuilder`.
class DWFSection::Factory {
public:
    explicit Factory(DWFCore::DWFString type = {}) : type_(std::move(type)) {}
    virtual ~Factory() = default;

    const DWFCore::DWFString& type() const { return type_; }

    /// A plain section of any type.
    virtual std::unique_ptr<DWFSection> build(const DWFCore::DWFString& type,
                                              const DWFCore::DWFString& name,
                                              const DWFCore::DWFString& title,
                                              DWFPackageReader* reader) const;

    /// A section of this factory's type. The factory of a kind overrides this form.
    virtual std::unique_ptr<DWFSection> build(const DWFCore::DWFString& name,
                                              const DWFCore::DWFString& title,
                                              DWFPackageReader* reader) const;

protected:
    static constexpr const char16_t* kSectionAllocationFailure = u"Failed to allocate new section";

    /// Give it `kSectionAllocationFailure`, so that a failure names the caller.
    template <class Section, class... Arguments>
    static std::unique_ptr<DWFSection> make(DWFCore::AllocationFailure failure,
                                            const Arguments&... arguments) {
        return DWFCore::allocate<Section>(failure, arguments...);
    }

private:
    DWFCore::DWFString type_;
};

}  // namespace DWFModel
