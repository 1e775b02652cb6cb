#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "dwf/package/reader/XMLReader.h"

namespace DWFModel {

/// Walks a section's content resource and hands each instance in it to `provideInstance`.
///
/// It keeps nothing. `setObjectID` must name the resource before each document: without an id the
/// first instance throws `DWFUnexpectedException`, and the end of the root empties it.
class DWFContentResourceReader : public DWFXMLReader<DWFContentResourceReader> {
public:
    /// Instances are read whatever the flags say.
    enum : std::uint8_t { eProvideVersion = 0x01, eProvideAll = 0xFF };

    /// `packageReader` is borrowed and may be null.
    explicit DWFContentResourceReader(DWFPackageReader* packageReader = nullptr,
                                      std::uint8_t providerFlags = eProvideAll);
    ~DWFContentResourceReader() override;

    const DWFCore::DWFString& objectID() const { return objectID_; }

    /// Also that of the filter, of its filter and so on.
    void setObjectID(const DWFCore::DWFString& id);

    /// Also gives `filter` this reader's object id.
    void setFilter(DWFContentResourceReader* filter);
    using DWFXMLReader::filter;

    void notifyStartElement(const char* name, const char** attributes) override;
    void notifyEndElement(const char* name) override;

    virtual const char* provideVersion(const char* version) { return version; }

    /// Called at the instance's end tag. An override keeps the instance by returning null.
    virtual std::unique_ptr<DWFInstance> provideInstance(std::unique_ptr<DWFInstance> instance,
                                                         const DWFCore::DWFString& renderableRef,
                                                         const DWFCore::DWFString& objectId);

    /// Called, on this reader only, when "Instances" closes.
    virtual void resolveInstances() {}

private:
    void startRoot(std::string_view name, const char** attributes);
    void _provideInstance();

    std::unique_ptr<DWFInstance> instance_;
    DWFCore::DWFString renderableRef_;
    DWFCore::DWFString objectID_;
};

}  // namespace DWFModel
