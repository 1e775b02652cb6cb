#pragma once

#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "dwf/package/content/Group.h"
#include "dwf/package/content/Object.h"
#include "dwf/package/reader/ContentReader.h"
#include "dwfcore/SkipList.h"

namespace DWFModel {

/// The part of a `DWFContent` that its document fills: it files the elements by id and turns the
/// ids that they name into links. An id that names nothing is dropped.
///
/// Of two elements with one id the later is the one found and written. The earlier lives on, for
/// whatever already points at it, so every pointer handed out lasts until the content is unloaded.
/// An earlier object is still written within its tree, and one at the top of its tree just before
/// the tree that holds the later one.
class DWFContentLibrary : public DWFContentReader {
public:
    template <class T>
    using ById = DWFCore::DWFStringKeySkipList<T*>;

    /// "1.0" until a document says otherwise.
    const DWFCore::DWFString& version() const { return version_; }

    /// \name Collections
    /// `lookup(id)` on one gives the element or null. Child objects are among the objects.
    /// @{
    const ById<DWFClass>& classes() const { return filed_.classes; }
    const ById<DWFFeature>& features() const { return filed_.features; }
    const ById<DWFEntity>& entities() const { return filed_.entities; }
    const ById<DWFObject>& objects() const { return filed_.objects; }
    const ById<DWFGroup>& groups() const { return filed_.groups; }
    const ById<DWFPropertySet>& sharedPropertySets() const { return filed_.sharedSets; }

    /// Looks among the objects, groups, entities, features and classes, in that order.
    DWFContentElement* findElement(DWFCore::DWFTextView id) const;
    /// @}

    /// \name Who names an element
    /// Once for each mention, in the order resolved. A list lasts until more is provided.
    /// @{
    std::span<DWFClass* const> derivedClasses(const DWFClass& base) const;
    std::span<DWFEntity* const> entitiesOf(const DWFClass& named) const;
    std::span<DWFFeature* const> featuresOf(const DWFClass& named) const;
    std::span<DWFObject* const> objectsOf(const DWFEntity& named) const;
    std::span<DWFEntity* const> entitiesOf(const DWFFeature& named) const;
    std::span<DWFObject* const> objectsOf(const DWFFeature& named) const;
    std::span<DWFGroup* const> groupsOf(const DWFContentElement& member) const;
    /// @}

    const char* provideVersion(const char* version) override;

    /// \name Filing
    /// Each keeps what it is given, which must not be null. Features, entities and objects find
    /// only the classes, features and entities filed before them; other ids wait to be resolved.
    /// @{
    std::unique_ptr<DWFClass> provideClass(std::unique_ptr<DWFClass> element,
                                           tUnresolvedList& unresolved) override;
    std::unique_ptr<DWFFeature> provideFeature(std::unique_ptr<DWFFeature> element,
                                               tUnresolvedList& unresolved) override;
    std::unique_ptr<DWFEntity> provideEntity(std::unique_ptr<DWFEntity> element,
                                             tUnresolvedList& unresolved) override;

    /// Throws `DWFIllegalStateException`, with the object filed, when its entity is unknown.
    std::unique_ptr<DWFObject> provideObject(std::unique_ptr<DWFObject> element,
                                             tUnresolvedList& unresolved) override;
    std::unique_ptr<DWFObject> provideChildObject(std::unique_ptr<DWFObject> child,
                                                  DWFObject* parent,
                                                  tUnresolvedList& unresolved) override;
    std::unique_ptr<DWFGroup> provideGroup(std::unique_ptr<DWFGroup> element,
                                           tUnresolvedList& unresolved) override;
    std::unique_ptr<DWFPropertySet> provideSharedProperty(std::unique_ptr<DWFPropertySet> set,
                                                          tUnresolvedList& unresolved) override;

    /// `container` becomes the owner.
    std::unique_ptr<DWFPropertySet> providePropertySet(std::unique_ptr<DWFPropertySet> set,
                                                       DWFPropertyContainer& container,
                                                       tUnresolvedList& unresolved) override;
    /// @}

    void resolveClasses() override;
    void resolveEntities() override;
    void resolveGroups() override;

    /// A shared set goes before a nested one of the same id.
    void resolvePropertySets() override;

protected:
    explicit DWFContentLibrary(DWFPackageReader* packageReader) : DWFContentReader(packageReader) {}

    /// The content that the elements are told they belong to.
    virtual DWFContent* asContent() = 0;

    /// Deletes all elements and sets, and all that is known of them.
    void clear() noexcept { filed_ = {}; }

    /// The objects at the top of their trees whose ids later objects took, in the order filed.
    std::vector<DWFObject*> displacedRoots() const;

private:
    template <class T>
    using Relation = std::unordered_map<const DWFContentElement*, std::vector<T*>>;

    /// Ids, separated by blanks, that an element or set names and that are not resolved yet.
    template <class T>
    struct Pending {
        WeakLink<T> source;
        DWFCore::DWFString ids;
    };

    // Plain pointers lead only to what `owned` holds. A nested set is its container's, which may
    // be destroyed without ever being filed.
    struct Filed {
        std::vector<std::unique_ptr<DWFPropertySet>> owned;

        ById<DWFClass> classes;
        ById<DWFFeature> features;
        ById<DWFEntity> entities;
        ById<DWFObject> objects;
        ById<DWFGroup> groups;
        ById<DWFPropertySet> sharedSets;
        DWFCore::DWFStringKeySkipList<WeakLink<DWFPropertySet>> nestedSets;

        Relation<DWFClass> derivedClasses;
        Relation<DWFEntity> classEntities;
        Relation<DWFFeature> classFeatures;
        Relation<DWFObject> entityObjects;
        Relation<DWFEntity> featureEntities;
        Relation<DWFObject> featureObjects;
        Relation<DWFGroup> elementGroups;

        std::vector<Pending<DWFClass>> pendingBases;
        std::vector<Pending<DWFEntity>> pendingEntities;
        std::vector<Pending<DWFGroup>> pendingMembers;
        std::vector<Pending<DWFPropertySet>> pendingSets;
    };

    template <class T>
    T& file(ById<T>& collection, std::unique_ptr<T> element, const tUnresolvedList& unresolved);
    bool addMember(DWFGroup& group, std::u16string_view id);

    DWFCore::DWFString version_ = u"1.0";
    Filed filed_;
};

}  // namespace DWFModel
