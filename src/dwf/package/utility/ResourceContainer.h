#pragma once

#include <array>
#include <map>
#include <memory>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include "dwf/package/Resource.h"
#include "dwfcore/UUID.h"
#include "platform/source_location.h"

namespace DWFModel {

/// The resources of a section, found by href, object id, role and MIME type.
///
/// The indexes keep copies of their keys and follow a resource whose texts change. Pointers handed
/// out are borrowed; lists and iterators are snapshots.
class DWFResourceContainer : public DWFCore::DWFOwner {
public:
    using ResourceKVIterator = DWFKeyedIterator<DWFResource, &DWFResource::mime>;

    /// What becomes of a resource already held under the href of one being added.
    enum class SameHREF {
        Replace,  ///< It is removed.
        Keep,     ///< It stays and is the one found; the newcomer is held all the same.
    };

    DWFResourceContainer() = default;
    ~DWFResourceContainer() override;

    /// Takes `resource`, giving it a new id as its href if it has none; null is ignored. Returns
    /// the resource replaced, if this container owned it. Writing the manifest form gives the
    /// resource the object id of `parent`, as long as that is held here too.
    std::unique_ptr<DWFResource> addResource(std::unique_ptr<DWFResource> resource,
                                             SameHREF policy = SameHREF::Replace,
                                             const DWFResource* parent = nullptr);

    /// As `addResource`, for a resource that stays another's. It is held until it is deleted.
    std::unique_ptr<DWFResource> observeResource(
        DWFResource& resource, SameHREF policy = SameHREF::Replace,
        const DWFResource* parent = nullptr,
        platform::SourceLocation place = platform::SourceLocation::current());

    /// Returns the resource if this container owned it, and null if it only observed it or holds
    /// nothing under its href. Throws `DWFTypeMismatchException` when the href finds another.
    std::unique_ptr<DWFResource> removeResource(DWFResource& resource);

    /// Null when there is none.
    DWFResource* findResourceByHREF(const DWFCore::DWFString& href) const;
    DWFResource* findResourceByObjectID(const DWFCore::DWFString& id) const;

    /// In the order added.
    std::vector<DWFResource*> findResourcesByRole(std::u16string_view role) const;

    /// Those that have either role, in the order of `resourcesByRole`.
    std::vector<DWFResource*> findResourcesByRole(std::u16string_view role,
                                                  std::u16string_view other) const;

    /// All resources by role, and those of one role in the order added.
    std::vector<DWFResource*> resourcesByRole() const { return all(ByRole); }

    /// All resources by MIME type, and those of one type in the order added. Null when memory runs
    /// out.
    std::unique_ptr<ResourceKVIterator> getResourcesByMIME() const;

    /// The folder in which the manifest form assigns request paths.
    void setDirectory(const DWFCore::DWFString& directory) { directory_ = directory; }

    /// Writes "Toc" in the manifest form, giving every resource but the descriptor a new request
    /// path, and "Resources" in the descriptor form.
    DWFXMLSerializable& resourceSerializer() { return serializer_; }

    void ownedObjectDeleted(DWFCore::DWFOwnable& ownable) override;

protected:
    /// For a subclass that keeps records of its own. When `resourceAdded` throws, the resource is
    /// removed again. Neither is called while the container is being destroyed.
    virtual void resourceAdded(DWFResource&) {}
    virtual void resourceRemoved(DWFResource&) noexcept {}

private:
    using _Serializer = DWFXMLFace<DWFResourceContainer>;
    friend _Serializer;
    friend class DWFResource;

    enum Key { ByHREF, ByObjectID, ByRole, ByMIME };
    static constexpr std::array kKeys = {ByHREF, ByObjectID, ByRole, ByMIME};
    using Index = std::multimap<DWFCore::DWFString, DWFResource*>;

    /// Where a resource stands in each index, so that removing it takes no search among its like.
    struct Listing {
        std::array<Index::iterator, kKeys.size()> places;
        const DWFResource* parentAddress = nullptr;
        WeakLink<const DWFResource> parent;
    };

    static const DWFCore::DWFString& keyOf(const DWFResource& resource, Key key);
    DWFResource* first(Key key, const DWFCore::DWFString& text) const;
    std::vector<DWFResource*> all(Key key) const;

    void list(DWFResource& resource, SameHREF policy, const DWFResource* parent);
    void reindex(DWFResource& resource);
    void unlist(DWFResource& resource) noexcept;
    std::unique_ptr<DWFResource> _removeResource(DWFResource& resource);

    void _serializeXML(DWFXMLSerializer& serializer, XMLFlags flags);
    void assignRequestPath(DWFResource& resource, DWFXMLSerializer& serializer);

    DWFCore::DWFUUID ids_;
    std::map<const DWFResource*, Listing> listings_;
    std::array<Index, kKeys.size()> indexes_;
    std::map<const DWFResource*, std::set<DWFResource*>> children_;
    DWFCore::DWFString directory_;
    _Serializer serializer_{*this};
};

}  // namespace DWFModel
