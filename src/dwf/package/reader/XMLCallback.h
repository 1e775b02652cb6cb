#pragma once

#include "dwfcore/BufferInputStream.h"
#include "dwfcore/MaybeOwned.h"

namespace DWFModel {

/// Receives the events of a document from `parseDocument`.
///
/// Names and values are UTF-8, carry their prefix as written, and are valid during the call only.
/// A document may stop anywhere without its open elements being ended, so a reader that serves
/// several documents drops what it has half built when the next root element starts.
class DWFXMLCallback {
public:
    virtual ~DWFXMLCallback() = default;

    /// `attributes` is name, value, name, value and so on, closed by a null name.
    virtual void notifyStartElement(const char* name, const char** attributes) = 0;
    virtual void notifyEndElement(const char* name) = 0;

    /// `text` is not terminated, and one run of characters may arrive in several pieces.
    virtual void notifyCharacterData(const char* /*text*/, int /*length*/) {}

    /// Never delivered.
    virtual void notifyReserved1(const char*, const char*) {}
    virtual void notifyReserved2(const char*) {}

    /// Documents are read through `filter`, which has each chained to it while it is parsed.
    void setStreamFilter(DWFCore::MaybeOwned<DWFCore::DWFBufferInputStream> filter) {
        streamFilter_ = std::move(filter);
    }

protected:
    /// The depth of the element that is starting or ending; the root's is 0. The parser counts it.
    int depth() const { return depth_; }

private:
    friend class DWFXMLParser;

    int depth_ = 0;
    DWFCore::MaybeOwned<DWFCore::DWFBufferInputStream> streamFilter_;
};

}  // namespace DWFModel
