/*
 * Defines the interface entries of a manifest and a few ready-made constants for them. An entry is
 * built from three strings, from one of the constants, or empty and then filled by
 * parseAttributeList. The manifest files its entries by objectID, so two entries for the same kind
 * of document collide there even if their names differ.
 */
#pragma once

#include <string_view>
#include <utility>

#include "dwf/package/reader/XMLBuildable.h"
#include "dwf/package/writer/XMLSerializable.h"

namespace DWFModel {

// Holds views, not copies, so the text must outlive the object; the constants below point to
// literals, which last for the whole run.
struct WellKnownInterface {
    std::u16string_view name;
    std::u16string_view id;
};

inline constexpr WellKnownInterface kEPlotInterface{u"ePlot",
                                                    u"715941D4-1AC2-4545-8185-BC40E053B551"};
inline constexpr WellKnownInterface kEModelInterface{u"eModel",
                                                     u"75E513A9-6C41-4C91-BAA6-81E593FAAC10"};
inline constexpr WellKnownInterface kDataInterface{u"Data",
                                                   u"12D1F3EE-1178-4C8F-A706-F27E156F7522"};

/// The href of every well-known interface.
inline constexpr std::u16string_view kViewerAddress = u"https://example.org/dwf/viewer";

/// An entry of the manifest that names a kind of document the package offers.
class DWFInterface : public DWFXMLBuildable, public DWFXMLSerializable {
public:
    DWFInterface() = default;
    DWFInterface(DWFCore::DWFString name, DWFCore::DWFString href, DWFCore::DWFString objectID)
        : name_(std::move(name)), href_(std::move(href)), objectID_(std::move(objectID)) {}
    // Explicit, so a constant does not turn into an entry unnoticed. The views are copied into the
    // entry's own strings.
    explicit DWFInterface(const WellKnownInterface& known)
        : DWFInterface(known.name, kViewerAddress, known.id) {}

    const DWFCore::DWFString& name() const { return name_; }
    const DWFCore::DWFString& href() const { return href_; }

    /// The id of the kind of document, not of this entry.
    const DWFCore::DWFString& objectID() const { return objectID_; }

    void parseAttributeList(const char** attributes) override;
    void serializeXML(DWFXMLSerializer& serializer, XMLFlags flags) override;

private:
    DWFCore::DWFString name_;
    DWFCore::DWFString href_;
    DWFCore::DWFString objectID_;
};

}  // namespace DWFModel
