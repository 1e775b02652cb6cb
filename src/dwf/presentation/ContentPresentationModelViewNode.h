#pragma once

#include <cstdint>

#include "dwf/presentation/ContentPresentationReferenceNode.h"
#include "dwf/presentation/utility/NamespaceList.h"
#include "dwf/publisher/model/ModelScene.h"

namespace DWFModel {

/// A reference node that records the changes to make to a 3D scene when it is activated.
///
/// Changes to an instance are kept inside its scope and changes to the whole scene outside: the
/// scope is ended in front of such a change, and opened again if the instance gets another. A
/// change to an instance when there is none throws `DWFIllegalStateException`.
class DWFContentPresentationModelViewNode : public DWFContentPresentationReferenceNode,
                                            public DWFModelScene {
public:
    using DWFContentPresentationReferenceNode::DWFContentPresentationReferenceNode;

    /// Replays the changes into `target`, between its `open` and its `close`.
    void getModelSceneChanges(DWFModelScene& target) const;

    /// Appends copies of the changes of `other`, and takes on its reset flags beside this node's.
    void insertSceneChanges(const DWFContentPresentationModelViewNode& other);

    /// Their meaning is the viewer's.
    std::int32_t getResetFlags() const { return resetFlags_; }
    void setResetFlags(std::int32_t flags) { resetFlags_ = flags; }

    /// After this there is no current instance, not even one to open again.
    void close() override;

    /// Records `handler`, once however often it is notified.
    void notify(BBaseOpcodeHandler* handler, const void* argument) override;

    const DWFXMLNamespace& addNamespace(const DWFCore::DWFString& prefix,
                                        const DWFCore::DWFString& uri) override {
        return namespaces_.add(prefix, uri);
    }

    void parseAttributeList(const char** attributes) override;
    void serializeXML(DWFXMLSerializer& serializer, XMLFlags flags) override;

private:
    /// A failure names the operation that called it.
    void append(Change change,
                platform::SourceLocation place = platform::SourceLocation::current());
    bool _preProcessHandler(const DWFModelSceneChangeHandler& change);

    DWFNamespaceList namespaces_;
    std::int32_t resetFlags_ = 0;
    ScopeStart interrupted_;  ///< The scope that a change to the scene ended, or null.
};

}  // namespace DWFModel
