#pragma once

#include <memory>
#include <vector>

#include "dwf/package/utility/WeakLink.h"
#include "dwf/package/writer/XMLSerializable.h"
#include "dwfcore/Owner.h"
#include "dwfcore/SkipList.h"
#include "dwfcore/UUID.h"

namespace DWFModel {

class DWFContent;
class DWFPackageReader;

/// The contents of a package by id. The first one filed is the primary content.
///
/// It deletes with itself those that no other owner has taken over. Pointers handed out are
/// borrowed.
class DWFContentManager : public DWFCore::DWFOwner,
                          public DWFCore::DWFOwnable,
                          public DWFXMLSerializable,
                          public WeakLinkTarget {
public:
    /// `packageReader` is borrowed and may be null.
    explicit DWFContentManager(DWFPackageReader* packageReader = nullptr);
    ~DWFContentManager() override;

    /// Null when there is none, or no longer one.
    DWFPackageReader* packageReader() const { return packageReader_.get(); }

    /// The source of ids for new contents.
    DWFCore::DWFUUID& idProvider() { return ids_; }

    /// In the order of their ids.
    std::vector<DWFContent*> contents() const;

    /// The content of that id, or null. An empty id means the primary content: an empty manager
    /// makes one, and one that has lost it throws `DWFUnexpectedException`.
    DWFContent* getContent(const DWFCore::DWFString& id = {});

    /// Takes `content` and returns null, unless its id is held already: then it is handed back.
    std::unique_ptr<DWFContent> insertContent(std::unique_ptr<DWFContent> content);

    /// Writes the manifest's list, if there is anything in it, with the primary content first.
    /// Throws `DWFIllegalStateException`, after the start tag, when that has been deleted.
    void serializeXML(DWFXMLSerializer& serializer, XMLFlags flags) override;

    void ownedObjectDeleted(DWFCore::DWFOwnable& ownable) override;

protected:
    /// A new content is one to be loaded through `reader`, or an empty one when that is null.
    DWFContent* _findOrCreateContent(const DWFCore::DWFString& id, DWFPackageReader* reader);

private:
    DWFContent* primary_ = nullptr;
    DWFCore::DWFStringKeySkipList<DWFContent*> contents_;
    DWFCore::DWFUUID ids_;
    WeakLink<DWFPackageReader> packageReader_;
};

}  // namespace DWFModel
