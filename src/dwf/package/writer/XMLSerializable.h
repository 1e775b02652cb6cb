#pragma once

#include <cstdint>
#include <memory>

#include "dwfcore/String.h"

namespace DWFModel {

class DWFXMLNamespace;
class DWFXMLSerializer;

/// The bits of `XMLFlag` that an object receives from its parent and passes on to its children.
using XMLFlags = std::uint32_t;

struct XMLFlag {
    enum : XMLFlags {
        EPlot = 0x1,   ///< Elements have the prefix "ePlot:".
        EModel = 0x2,  ///< Elements have the prefix "eModel:".
        Global = 0x4,  ///< Inside a global section; no output depends on it.
        Data = 0x8,    ///< Elements have the prefix "Data:".

        Manifest = 0x10,      ///< An object writes its entry in "manifest.xml".
        Presentation = 0x20,  ///< A presentation document is being written.
        Descriptor = 0x40,    ///< An object writes its full element of a section descriptor.
        Content = 0x100,      ///< A content document is being written.
        Instances = 0x200,    ///< The instances of a section are being written.

        /// A subclass has opened the element and will end it: its base writes attributes only.
        ElementOpen = 0x10000,

        /// The forms in which properties and their lists carry the prefix of `namespaceXML`.
        PrefixedForms = Descriptor | Content | Instances,
    };
};

/// An object that can write itself as XML.
class DWFXMLSerializable {
public:
    virtual ~DWFXMLSerializable() = default;

    /// Not const, because ids that are still empty are made now and kept.
    virtual void serializeXML(DWFXMLSerializer& serializer, XMLFlags flags) = 0;

    /// The element prefix, with its colon: the one that `flags` name, else the default, else
    /// "dwf:".
    virtual DWFCore::DWFString namespaceXML(XMLFlags flags) const;

    virtual const DWFCore::DWFString& setDefaultNamespace(const DWFCore::DWFString& prefix);

    /// Throws `DWFNotImplementedException` unless the class can declare further namespaces.
    virtual const DWFXMLNamespace& addNamespace(const DWFCore::DWFString& prefix,
                                                const DWFCore::DWFString& uri);

protected:
    DWFXMLSerializable() = default;
    explicit DWFXMLSerializable(const DWFCore::DWFString& defaultNamespace);
    DWFXMLSerializable(const DWFXMLSerializable&) = default;
    DWFXMLSerializable& operator=(const DWFXMLSerializable&) = default;

private:
    // Out of line, since hardly any object has one. Copies share it, as it never changes in place.
    std::shared_ptr<const DWFCore::DWFString> defaultNamespace_;
};

/// The writable face of a class that has several, such as the property list of a resource.
///
/// It calls `Owner::_serializeXML`, so an owner that keeps that private makes this its friend.
template <class Owner>
class DWFXMLFace final : public DWFXMLSerializable {
public:
    explicit DWFXMLFace(Owner& owner) : owner_(owner) {}
    DWFXMLFace(const DWFXMLFace&) = delete;

    void serializeXML(DWFXMLSerializer& serializer, XMLFlags flags) override {
        owner_._serializeXML(serializer, flags);
    }

private:
    Owner& owner_;
};

}  // namespace DWFModel
