#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "dwfcore/OutputStream.h"
#include "dwfcore/String.h"
#include "platform/source_location.h"

namespace DWFCore {
class DWFUUID;
}

namespace DWFModel {

/// Writes elements and attributes as ASCII, with no declaration and no white space between them.
///
///     serializer.startElement(u"Source", u"dwf:");
///     serializer.addAttribute(u"href", href_);
///     serializer.endElement();
///
/// A prefix is given with its colon. Writing while detached throws `DWFUnexpectedException`; an
/// attribute outside a start tag, or an end without a start, throws `DWFIllegalStateException`.
/// A name or value that XML cannot hold (half a surrogate pair, a control other than tab and the
/// line ends, U+FFFE, U+FFFF) throws `DWFInvalidArgumentException` before any of its element or
/// attribute is written.
class DWFXMLSerializer {
public:
    using Text = std::u16string_view;

    /// `provider` is the source of `nextUUID` and must outlive the serializer.
    explicit DWFXMLSerializer(DWFCore::DWFUUID& provider);

    /// Detaches, but cannot report a failure: call `detach` to learn of one.
    ~DWFXMLSerializer();

    /// Detaches from any earlier target. `target` must outlive the attachment.
    void attach(DWFCore::DWFOutputStream& target);

    /// Passes the buffered bytes to the target and flushes it.
    void detach();

    /// A new id, of 22 characters when `squash` is set.
    DWFCore::DWFString nextUUID(bool squash);

    void startElement(Text name, Text prefix = {});
    void endElement();

    /// Writes nothing when `value` is empty.
    void addAttribute(Text name, Text value, Text prefix = {});

    /// \name Numbers
    /// Written with 17 significant digits, a blank between two. An empty list throws
    /// `DWFInvalidArgumentException`.
    /// @{
    void addAttribute(Text name, std::int32_t value, Text prefix = {});
    void addAttribute(Text name, float value, Text prefix = {});
    void addAttribute(Text name, double value, Text prefix = {});
    void addAttribute(Text name, std::span<const std::int32_t> values, Text prefix = {});
    void addAttribute(Text name, std::span<const float> values, Text prefix = {});
    void addAttribute(Text name, std::span<const double> values, Text prefix = {});
    /// @}

    /// Writes the numbers only when one of them is not 0.
    void addAttributeUnlessZero(Text name, std::span<const double> values);

    /// 0xFF0080 as "255 0 128".
    void addColorAttribute(Text name, std::uint32_t color);

    /// Writes the id that `idOf` gives for each item, each followed by a blank; nothing for no
    /// items.
    template <class Items, class IdOf>
    void addListAttribute(Text name, const Items& items, IdOf idOf) {
        std::u16string list;
        for (const auto& item : items) list.append(Text(idOf(item))).push_back(u' ');
        addAttribute(name, list);
    }

private:
    class XMLOutputStream;

    /// A failure in these names the operation that called them.
    XMLOutputStream& output(
        platform::SourceLocation place = platform::SourceLocation::current()) const;

    template <class Number>
    void addNumbers(Text name, std::span<const Number> values, Text prefix,
                    const char16_t* allocationFailure,
                    platform::SourceLocation place = platform::SourceLocation::current());

    DWFCore::DWFUUID& provider_;
    std::unique_ptr<XMLOutputStream> output_;
    std::vector<DWFCore::DWFString> openElements_;
    bool inStartTag_ = false;
};

}  // namespace DWFModel
