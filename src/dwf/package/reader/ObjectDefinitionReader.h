#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "dwf/package/reader/XMLReader.h"

namespace DWFModel {

/// Walks an object-definition document and hands each thing in it to a provide operation.
///
/// It keeps nothing, skips what it does not know, and may read several documents in turn.
class DWFObjectDefinitionReader : public DWFXMLReader<DWFObjectDefinitionReader> {
public:
    using References = std::vector<DWFCore::DWFString>;
    using Properties = std::vector<std::unique_ptr<DWFProperty>>;

    enum : std::uint8_t {
        eProvideVersion = 0x01,
        eProvideProperties = 0x02,  ///< The top-level sets, and the references of objects to them.
        eProvideObjects = 0x04,
        eProvideInstances = 0x08,
        eProvideAll = 0xFF,
    };

    /// `packageReader` is borrowed and may be null.
    explicit DWFObjectDefinitionReader(DWFPackageReader* packageReader = nullptr,
                                       std::uint8_t providerFlags = eProvideAll);
    ~DWFObjectDefinitionReader() override;

    void notifyStartElement(const char* name, const char** attributes) override;
    void notifyEndElement(const char* name) override;

    virtual double provideVersion(double version) { return version; }

    /// A top-level property set, with the ids of the sets that it refers to. A filter only looks;
    /// the reader's own operation may take the properties.
    virtual void provideProperties(const DWFCore::DWFString& /*id*/, const References&,
                                   Properties&) {}

    /// \name Objects
    /// Each is provided at its end tag. An override keeps it by returning null.
    /// @{
    virtual std::unique_ptr<DWFDefinedObject> provideObject(
        std::unique_ptr<DWFDefinedObject> object);

    /// Instances are numbered from 1, on through all the documents that this reader reads.
    virtual std::unique_ptr<DWFDefinedObjectInstance> provideInstance(
        std::unique_ptr<DWFDefinedObjectInstance> instance);
    /// @}

private:
    struct OpenSet {
        DWFCore::DWFString id;
        References references;
        Properties properties;
    };

    void startRoot(std::string_view name, const char** attributes);
    void startCollection(std::string_view name, const char** attributes);
    void startMember(std::string_view name, const char** attributes);
    void fillObject(DWFDefinedObject& object, std::string_view name, const char** attributes);
    void _provideProperties();

    bool knownRoot_ = false;
    std::uint8_t collection_ = 0;  ///< The flag of the open child of the root, if that is read.
    std::uint32_t instanceCount_ = 0;
    OpenSet set_;
    OpenObject<DWFDefinedObject> object_;
};

}  // namespace DWFModel
