#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "dwf/package/reader/XMLReader.h"
#include "platform/source_location.h"

namespace DWFModel {

class DWFPropertyContainer;

/// Walks a content document and hands each element and property set in it to a provide operation.
///
/// It keeps nothing. When the root closes it has no filter and reads everything again. It throws
/// `DWFUnexpectedException` for a foreign element in a collection that is read, and for a
/// "Properties" element inside one that is not.
class DWFContentReader : public DWFXMLReader<DWFContentReader> {
public:
    using tUnresolvedList = DWFXMLBuildable::tUnresolvedList;

    enum : std::uint32_t {
        eProvideClasses = 0x001,
        eProvideFeatures = 0x002,
        eProvideEntities = 0x004,
        eProvideObjects = 0x008,
        eProvideGroups = 0x010,
        eProvideSharedProperties = 0x020,
        eProvideVersion = 0x100,
        eProvideAll = 0xFFF,
    };

    /// `packageReader` is borrowed and may be null.
    explicit DWFContentReader(DWFPackageReader* packageReader = nullptr,
                              std::uint32_t providerFlags = eProvideAll);
    ~DWFContentReader() override;

    void notifyStartElement(const char* name, const char** attributes) override;
    void notifyEndElement(const char* name) override;

    virtual const char* provideVersion(const char* version) { return version; }

    /// \name Elements and sets
    /// Each is provided at its end tag, with the ids that it names. An override keeps the object by
    /// returning null.
    /// @{
    virtual std::unique_ptr<DWFClass> provideClass(std::unique_ptr<DWFClass> element,
                                                   tUnresolvedList& unresolved);
    virtual std::unique_ptr<DWFFeature> provideFeature(std::unique_ptr<DWFFeature> element,
                                                       tUnresolvedList& unresolved);
    virtual std::unique_ptr<DWFEntity> provideEntity(std::unique_ptr<DWFEntity> element,
                                                     tUnresolvedList& unresolved);
    virtual std::unique_ptr<DWFObject> provideObject(std::unique_ptr<DWFObject> element,
                                                     tUnresolvedList& unresolved);
    virtual std::unique_ptr<DWFGroup> provideGroup(std::unique_ptr<DWFGroup> element,
                                                   tUnresolvedList& unresolved);
    virtual std::unique_ptr<DWFPropertySet> provideSharedProperty(
        std::unique_ptr<DWFPropertySet> set, tUnresolvedList& unresolved);

    /// `parent`, which may be null, and `container` are still being read. They are destroyed if
    /// the document breaks off, so only a `WeakLink` to them may be kept.
    virtual std::unique_ptr<DWFObject> provideChildObject(std::unique_ptr<DWFObject> child,
                                                          DWFObject* parent,
                                                          tUnresolvedList& unresolved);
    virtual std::unique_ptr<DWFPropertySet> providePropertySet(std::unique_ptr<DWFPropertySet> set,
                                                               DWFPropertyContainer& container,
                                                               tUnresolvedList& unresolved);
    /// @}

    /// \name Ends
    /// Called, on this reader only, when a collection closes; the last when the document does.
    /// @{
    virtual void resolveClasses() {}
    virtual void resolveFeatures() {}
    virtual void resolveEntities() {}
    virtual void resolveObjects() {}
    virtual void resolveGroups() {}
    virtual void resolvePropertySets() {}
    /// @}

protected:
    /// Leaves the reader as the end of a document does, for one that did not reach its end.
    void reset() noexcept;

private:
    struct Collection;

    /// An element whose end tag has not come yet.
    struct Open {
        std::unique_ptr<DWFPropertySet> set;  ///< Null if the builder declined.
        tUnresolvedList unresolved;
    };

    void startRoot(std::string_view name, const char** attributes);
    void startNested(std::string_view name, const char** attributes);
    void endNested(std::string_view name);
    const Collection* collectionNamed(std::string_view name) const;
    bool isChildObject(std::string_view name) const;

    template <auto kBuild>
    void push(const char** attributes);
    /// A failure names the operation that called it.
    Open pop(const char16_t* noneOpen,
             platform::SourceLocation place = platform::SourceLocation::current());

    void _provideClass();
    void _provideFeature();
    void _provideEntity();
    void _provideObject();
    void _provideGroup();
    void _provideSharedProperty();
    template <class Element, auto kProvide>
    void _provideMember(platform::SourceLocation place = platform::SourceLocation::current());
    void _provideChildObject();
    void _providePropertySet();

    const Collection* collection_ = nullptr;  ///< The open child of the root, if that is read.
    std::vector<Open> open_;                  ///< Innermost last.
    bool knownRoot_ = false;
};

}  // namespace DWFModel
