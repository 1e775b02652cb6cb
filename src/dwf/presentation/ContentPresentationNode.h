#pragma once

#include <utility>

#include "dwf/presentation/utility/PresentationContainer.h"
#include "dwf/presentation/utility/ResourceLink.h"

namespace DWFModel {

class DWFContentPresentationResource;

/// An entry of the tree that a view shows. It owns the entries below it.
class DWFContentPresentationNode : public DWFContentPresentationNodeContainer,
                                   public DWFPresentationElement<DWFContentPresentationNode> {
public:
    explicit DWFContentPresentationNode(const DWFCore::DWFString& label = {},
                                        const DWFCore::DWFString& id = {})
        : DWFPresentationElement(label, id) {}

    /// \name Icons
    /// An icon's resource and section are borrowed, and count only while its URI is empty.
    /// @{
    const DWFCore::DWFString& getDefaultIconURI() const { return defaultIcon_.uri(); }
    void setDefaultIconURI(const DWFCore::DWFString& uri) { defaultIcon_.setURI(uri); }
    void setDefaultIconResource(DWFResource* resource) { defaultIcon_.setResource(resource); }
    void setDefaultIconResource(DWFResource* resource, DWFSection* section) {
        defaultIcon_.setResource(resource, section);
    }

    const DWFCore::DWFString& getActiveIconURI() const { return activeIcon_.uri(); }
    void setActiveIconURI(const DWFCore::DWFString& uri) { activeIcon_.setURI(uri); }
    void setActiveIconResource(DWFResource* resource) { activeIcon_.setResource(resource); }
    void setActiveIconResource(DWFResource* resource, DWFSection* section) {
        activeIcon_.setResource(resource, section);
    }

    const DWFCore::DWFString& getExpandedIconURI() const { return expandedIcon_.uri(); }
    void setExpandedIconURI(const DWFCore::DWFString& uri) { expandedIcon_.setURI(uri); }
    void setExpandedIconResource(DWFResource* resource) { expandedIcon_.setResource(resource); }
    void setExpandedIconResource(DWFResource* resource, DWFSection* section) {
        expandedIcon_.setResource(resource, section);
    }
    /// @}

    DWFContentPresentationNode* addChildNode(std::unique_ptr<DWFContentPresentationNode> node) {
        return addNode(std::move(node));
    }
    auto getChildNodes() const { return getNodes(); }
    auto removeChildNode(DWFContentPresentationNode* node, bool deleteIt) {
        return removeNode(node, deleteIt);
    }

    bool getExclusivity() const { return exclusive_; }
    void setExclusivity(bool exclusive) { exclusive_ = exclusive; }

    bool getHidden() const { return hidden_; }
    void setHidden(bool hidden) { hidden_ = hidden; }

    /// The resource that holds this node through a presentation and a view, or null.
    DWFContentPresentationResource* getResource() const;

    void parseAttributeList(const char** attributes) override;

    /// With `XMLFlag::ElementOpen` the children are written too.
    void serializeXML(DWFXMLSerializer& serializer, XMLFlags flags) override;

private:
    bool exclusive_ = false;
    bool hidden_ = false;
    DWFResourceLink defaultIcon_;
    DWFResourceLink activeIcon_;
    DWFResourceLink expandedIcon_;
};

}  // namespace DWFModel
