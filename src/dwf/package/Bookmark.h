#pragma once

#include <memory>
#include <vector>

#include "dwf/package/reader/XMLBuildable.h"
#include "dwf/package/writer/XMLSerializable.h"

namespace DWFModel {

/// A named link, and the tree of links below it.
class DWFBookmark : public DWFXMLBuildable, public DWFXMLSerializable {
public:
    const DWFCore::DWFString& name() const { return name_; }
    const DWFCore::DWFString& href() const { return href_; }
    const std::vector<std::unique_ptr<DWFBookmark>>& children() const { return children_; }

    /// Appends `child`; null is ignored.
    void addChild(std::unique_ptr<DWFBookmark> child);

    void parseAttributeList(const char** attributes) override;

    /// Writes this bookmark as the root of a tree: without its own name and href, and not at all
    /// when it has no children.
    void serializeXML(DWFXMLSerializer& serializer, XMLFlags flags) override;

private:
    void serializeChildren(DWFXMLSerializer& serializer, const DWFCore::DWFString& prefix) const;

    DWFCore::DWFString name_;
    DWFCore::DWFString href_;
    std::vector<std::unique_ptr<DWFBookmark>> children_;
};

}  // namespace DWFModel
