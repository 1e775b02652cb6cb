/*
 * Writes XML piece by piece to an attached stream, passing names and values through a check, the
 * escaper, the UTF-8 encoder and a buffer. A start tag is left unfinished so that attributes can
 * follow, and the next startElement or endElement closes it. Numbers become text first and then
 * take the same path as text attributes. A stream must be attached before anything is written, and
 * detach flushes what is still buffered.
 */
#include "dwf/package/writer/XMLSerializer.h"

#include <algorithm>
#include <array>
#include <type_traits>

#include "dwfcore/BufferOutputStream.h"
#include "dwfcore/EncodingOutputStreams.h"
#include "dwfcore/Memory.h"
#include "dwfcore/UUID.h"
#include "platform/unicode.h"

namespace DWFModel {

using namespace DWFCore;

namespace {

// Up to the first zero character, which ends what the escaper writes. Beside half a surrogate
// pair, XML has neither the character nor a reference to it for the controls other than tab and
// the line ends, and for U+FFFE and U+FFFF.
void requireXMLText(std::u16string_view text,
                    platform::SourceLocation place = platform::SourceLocation::current()) {
    while (!text.empty() && text.front() != u'\0') {
        const char32_t character = platform::takeCharacter(text);
        // A proper surrogate pair is taken as one character above U+FFFF, so a surrogate seen here
        // lacks its partner.
        if (platform::isHighSurrogate(character) || platform::isLowSurrogate(character)) {
            throw DWFInvalidArgumentException(u"Not a valid Unicode string", place);
        }
        const bool control =
            character < 0x20 && character != u'\t' && character != u'\n' && character != u'\r';
        if (control || character == 0xFFFE || character == 0xFFFF) {
            throw DWFInvalidArgumentException(u"Not a character that XML can hold", place);
        }
    }
}

}  // namespace

/// The buffer in front of the target, and the encoders that lead into it.
class DWFXMLSerializer::XMLOutputStream final : public DWFBufferOutputStream {
public:
    explicit XMLOutputStream(DWFOutputStream& target) : DWFBufferOutputStream(target, 16'384) {}

    void writeMarkup(Text text) { writeTo(encoder_, text); }
    void writeEscaped(Text text) { writeTo(escaper_, text); }

private:
    static void writeTo(DWFOutputStream& stream, Text text) {
        if (!text.empty()) stream.write(text.data(), text.size() * sizeof(char16_t));
    }

    // The declaration order matters: the escaper writes into the encoder, which must exist first,
    // and the encoder writes into this buffer.
    DWFUTF8EncodingOutputStream encoder_{*this};
    DWFXMLEncodingOutputStream escaper_{encoder_, true};
};

DWFXMLSerializer::DWFXMLSerializer(DWFUUID& provider) : provider_(provider) {}

DWFXMLSerializer::~DWFXMLSerializer() {
    try {
        // Flushing can throw, and an exception leaving a destructor would end the program. A
        // caller that needs to know of a failed flush must call detach itself.
        detach();
    } catch (...) {
        // A destructor has nobody to tell.
    }
}

void DWFXMLSerializer::attach(DWFOutputStream& target) {
    detach();
    output_ = allocate<XMLOutputStream>(u"Failed to allocate buffered stream", target);
}

void DWFXMLSerializer::detach() {
    // The member is emptied before the flush, so if that throws, the serializer is already
    // detached and the destructor does not flush again.
    if (const auto leaving = std::move(output_)) leaving->flush();
}

DWFXMLSerializer::XMLOutputStream& DWFXMLSerializer::output(platform::SourceLocation place) const {
    if (!output_) throw DWFUnexpectedException(u"No output stream attached", place);
    return *output_;
}

DWFString DWFXMLSerializer::nextUUID(bool squash) {
    return provider_.next(squash);
}

void DWFXMLSerializer::startElement(Text name, Text prefix) {
    // Called only for its exception. This and both text checks precede the first write, so a
    // refused name changes neither the output nor the stack.
    output();
    requireXMLText(prefix);
    requireXMLText(name);
    // If the parent's start tag is still unfinished, its closing bracket is written here, after
    // which the parent takes no more attributes.
    output_->writeMarkup(inStartTag_ ? u"><" : u"<");
    output_->writeEscaped(openElements_.emplace_back(prefix).append(name));
    inStartTag_ = true;
}

void DWFXMLSerializer::endElement() {
    XMLOutputStream& out = output();
    if (openElements_.empty()) throw DWFIllegalStateException(u"No element is open");

    // Nothing was opened inside the element since its start tag, so it ends as an empty element.
    if (inStartTag_) {
        out.writeMarkup(u"/>");
    } else {
        out.writeMarkup(u"</");
        out.writeEscaped(openElements_.back());
        out.writeMarkup(u">");
    }
    openElements_.pop_back();
    // This holds for the parent too, whose start tag was closed when this child began.
    inStartTag_ = false;
}

void DWFXMLSerializer::addAttribute(Text name, Text value, Text prefix) {
    XMLOutputStream& out = output();
    // An empty value leaves the attribute out, even when no start tag is open, but a stream must
    // be attached all the same.
    if (value.empty()) return;
    if (!inStartTag_) throw DWFIllegalStateException(u"No start tag is open");
    // All three are checked before the first write, so a refused text cannot leave half an
    // attribute behind.
    for (const Text text : {prefix, name, value}) requireXMLText(text);

    out.writeMarkup(u" ");
    out.writeEscaped(prefix);
    out.writeEscaped(name);
    out.writeMarkup(u"=\"");
    out.writeEscaped(value);
    out.writeMarkup(u"\"");
}

template <class Number>
void DWFXMLSerializer::addNumbers(Text name, std::span<const Number> values, Text prefix,
                                  const char16_t* allocationFailure,
                                  platform::SourceLocation place) {
    output(place);
    // Unlike an empty text, an empty list is an error and not an attribute left out.
    if (values.empty()) {
        throw DWFInvalidArgumentException(u"No values provided for attribute", place);
    }

    std::u16string text;
    allocating({allocationFailure, place}, [&] {
        for (const Number value : values) {
            // Values are separated by single spaces: 255, 128 and 0 become "255 128 0".
            if (!text.empty()) text += u' ';
            if constexpr (std::is_integral_v<Number>) {
                text += DWFString::FormatInteger(value).view();
            } else {
                text += DWFString::FormatDouble(value).view();
            }
        }
    });
    addAttribute(name, text, prefix);
}

void DWFXMLSerializer::addAttribute(Text name, std::int32_t value, Text prefix) {
    // The span overload borrows the temporary array, which lives until the call has returned.
    addAttribute(name, std::array{value}, prefix);
}

void DWFXMLSerializer::addAttribute(Text name, float value, Text prefix) {
    addAttribute(name, std::array{value}, prefix);
}

void DWFXMLSerializer::addAttribute(Text name, double value, Text prefix) {
    addAttribute(name, std::array{value}, prefix);
}

void DWFXMLSerializer::addAttribute(Text name, std::span<const std::int32_t> values, Text prefix) {
    addNumbers(name, values, prefix, u"Failed to allocate buffer for int to string conversion");
}

void DWFXMLSerializer::addAttribute(Text name, std::span<const float> values, Text prefix) {
    addNumbers(name, values, prefix, u"Failed to allocate buffer for float to string conversion");
}

void DWFXMLSerializer::addAttribute(Text name, std::span<const double> values, Text prefix) {
    addNumbers(name, values, prefix, u"Failed to allocate buffer for double to string conversion");
}

void DWFXMLSerializer::addAttributeUnlessZero(Text name, std::span<const double> values) {
    // One value other than zero writes the whole list, so 0, 0, 5 gives "0 0 5". An empty list
    // writes nothing here, where addNumbers would throw.
    if (std::ranges::any_of(values, [](double value) { return value != 0; })) {
        addAttribute(name, values);
    }
}

void DWFXMLSerializer::addColorAttribute(Text name, std::uint32_t color) {
    const auto channel = [&](int shift) {
        // The shift binds tighter than the mask, and the top eight bits are dropped: 0x80FF8000 is
        // written as "255 128 0".
        return static_cast<std::int32_t>(color >> shift & 0xFF);
    };
    addAttribute(name, std::array{channel(16), channel(8), channel(0)});
}

}  // namespace DWFModel
