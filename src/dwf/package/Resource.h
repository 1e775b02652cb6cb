#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "dwf/package/ResourceRole.h"
#include "dwf/package/reader/XMLBuildable.h"
#include "dwf/package/utility/PropertyContainer.h"
#include "dwfcore/InputStream.h"

namespace DWFModel {

class DWFPackageReader;
class DWFResourceContainer;

/// One member of a package's archive, as a section describes it.
class DWFResource : public DWFXMLBuildable,
                    public DWFXMLSerializable,
                    public DWFPropertyContainer,
                    public DWFCore::DWFOwnable {
public:
    /// `provider` opens the member. It is borrowed and may be null.
    explicit DWFResource(DWFPackageReader* provider = nullptr);
    ~DWFResource() override;

    const DWFCore::DWFString& title() const { return title_; }

    /// One of `ResourceRole`, or any other text.
    const DWFCore::DWFString& role() const { return role_; }
    const DWFCore::DWFString& mime() const { return mime_; }

    /// The member's path in the archive it was read from.
    const DWFCore::DWFString& href() const { return href_; }

    /// In bytes, as the descriptor claims it; 0 when it does not say.
    std::int32_t size() const { return size_; }

    const DWFCore::DWFString& objectID() const { return objectID_; }
    virtual void setObjectID(const DWFCore::DWFString& id);

    const DWFCore::DWFString& parentObjectID() const { return parentObjectID_; }

    /// Keeps the object id that `parent` has now; null clears it.
    void setParentResource(const DWFResource* parent);

    /// The ids of the contents that this resource belongs to, in the order added.
    const std::vector<DWFCore::DWFString>& contentIDs() const { return contentIDs_; }

    /// Each is false when it changed nothing.
    bool addContentID(const DWFCore::DWFString& id);
    bool removeContentID(const DWFCore::DWFString& id);

    /// From now on "`directory`\`name`", with the extension of the MIME type, is written in place
    /// of the href. An empty object id becomes `name`.
    virtual void setRequestPath(const DWFCore::DWFString& directory,
                                const DWFCore::DWFString& name);

    /// The next `getInputStream` returns `stream` instead of the member.
    void attachStream(std::unique_ptr<DWFCore::DWFInputStream> stream);

    /// The member's bytes, as `DWFPackageReader::extract` gives them. Null when there is no
    /// provider, or no longer one.
    virtual std::unique_ptr<DWFCore::DWFInputStream> getInputStream(bool cache);

    void parseAttributeList(const char** attributes) override;
    void serializeXML(DWFXMLSerializer& serializer, XMLFlags flags) override;

protected:
    /// The manifest form wins where `flags` ask for both.
    static bool isDescriptorForm(XMLFlags flags) {
        return (flags & XMLFlag::Descriptor) && !(flags & XMLFlag::Manifest);
    }

    void serializeProperties(DWFXMLSerializer& serializer, XMLFlags flags) {
        propertySerializer().serializeXML(serializer, flags);
    }

private:
    friend class DWFResourceContainer;

    void serializeLocation(DWFXMLSerializer& serializer) const;
    void serializeAttributes(DWFXMLSerializer& serializer) const;
    void updateIndexes();

    std::int32_t size_ = 0;
    DWFCore::DWFString requestPath_;
    std::vector<DWFCore::DWFString> contentIDs_;
    DWFCore::DWFString title_;
    DWFCore::DWFString role_;
    DWFCore::DWFString mime_;
    DWFCore::DWFString href_;
    DWFCore::DWFString objectID_;
    DWFCore::DWFString parentObjectID_;
    std::unique_ptr<DWFCore::DWFInputStream> attachedStream_;
    WeakLink<DWFPackageReader> provider_;
    std::vector<DWFResourceContainer*> listedIn_;  ///< Kept by the containers themselves.
};

}  // namespace DWFModel
