#pragma once

#include <map>
#include <memory>
#include <vector>

#include "dwf/package/writer/XMLSerializable.h"
#include "dwfcore/Iterator.h"
#include "platform/source_location.h"

namespace DWFModel {

/// One change to a model scene. Each is an opcode handler as well; see SceneChanges.h.
///
/// Changes are shared, so that whoever is still filling one cannot outlive it.
class DWFModelSceneChangeHandler : public DWFXMLSerializable,
                                   public std::enable_shared_from_this<DWFModelSceneChangeHandler> {
public:
    struct UserAttribute {
        DWFCore::DWFString name;
        DWFCore::DWFString value;
        DWFCore::DWFString prefix;  ///< The namespace, with its colon.
    };

    /// A change of the same class and values, without user attributes or an observer. A failure
    /// names the operation that called it.
    virtual std::shared_ptr<DWFModelSceneChangeHandler> copy(
        platform::SourceLocation place = platform::SourceLocation::current()) const = 0;

    /// Whether the change applies to the current instance, and so needs one.
    virtual bool isInstanceChange() const = 0;

    /// A second value for one prefix and name replaces the first. Throws
    /// `DWFInvalidArgumentException` when any of the three is empty.
    void addUserAttribute(const DWFCore::DWFString& name, const DWFCore::DWFString& value,
                          const DWFCore::DWFString& prefix);

    /// In the order added. The attributes stay this object's.
    std::unique_ptr<DWFCore::DWFIterator<const UserAttribute*>> getUserAttributes() const;

    /// Writes the user attributes, if there are any; a change writes its own element around them.
    void serializeXML(DWFXMLSerializer& serializer, XMLFlags flags) override;

protected:
    DWFModelSceneChangeHandler() = default;
    DWFModelSceneChangeHandler(const DWFModelSceneChangeHandler&) : DWFModelSceneChangeHandler() {}

    /// Writes the user attributes and ends the element that is open.
    void finishElement(DWFXMLSerializer& serializer);

private:
    friend class DWFModelScene;

    std::map<DWFCore::DWFString, UserAttribute> userAttributes_;  ///< By prefix and name.
    std::vector<const UserAttribute*> inOrder_;
    bool recorded_ = false;
};

}  // namespace DWFModel
