#pragma once

#include <memory>
#include <vector>

#include "dwf/package/content/DefinedObject.h"
#include "dwf/package/reader/ObjectDefinitionReader.h"
#include "dwfcore/SkipList.h"

namespace DWFModel {

/// The property sets, objects and instances of a section: the reader that keeps what it reads.
///
/// An object or instance is deleted when a later one has its id. Pointers handed out are borrowed.
class DWFObjectDefinition : public DWFObjectDefinitionReader {
public:
    /// A set that has only been referred to so far has no properties.
    struct _tPropertySet {
        Properties properties;
        std::vector<const _tPropertySet*> references;  ///< They may form loops.
    };

    template <class T>
    using ById = DWFCore::DWFStringKeySkipList<T>;

    /// `packageReader` is borrowed and may be null.
    explicit DWFObjectDefinition(DWFPackageReader* packageReader = nullptr)
        : DWFObjectDefinitionReader(packageReader) {}

    /// 0 until it has been read.
    double version() const { return version_; }

    const ById<_tPropertySet>& propertySets() const { return propertySets_; }
    const ById<std::unique_ptr<DWFDefinedObject>>& objects() const { return objects_; }
    const ById<std::unique_ptr<DWFDefinedObjectInstance>>& instances() const { return instances_; }

    /// Null when there is none.
    DWFDefinedObject* findObject(const DWFCore::DWFString& id) const;
    DWFDefinedObjectInstance* findInstance(const DWFCore::DWFString& id) const;

    double provideVersion(double version) override { return version_ = version; }

    /// A set without properties is not recorded. One whose id is known replaces the properties of
    /// that set and adds to its references.
    void provideProperties(const DWFCore::DWFString& id, const References& references,
                           Properties& properties) override;
    std::unique_ptr<DWFDefinedObject> provideObject(
        std::unique_ptr<DWFDefinedObject> object) override;
    std::unique_ptr<DWFDefinedObjectInstance> provideInstance(
        std::unique_ptr<DWFDefinedObjectInstance> instance) override;

private:
    double version_ = 0;
    ById<_tPropertySet> propertySets_;  ///< No entry is ever replaced, so references hold.
    ById<std::unique_ptr<DWFDefinedObject>> objects_;
    ById<std::unique_ptr<DWFDefinedObjectInstance>> instances_;
};

}  // namespace DWFModel
