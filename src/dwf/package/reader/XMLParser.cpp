#include "dwf/package/reader/XMLParser.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// Without this, the header keeps the limits on entities to itself.
#define XML_DTD
#include <expat.h>

#include "dwf/package/reader/XMLInput.h"
#include "dwfcore/Memory.h"
#include "platform/c_handle.h"
#include "platform/finally.h"
#include "platform/unicode.h"

// Some builds of one Expat version have this and others lack it, and the library found at run time
// need not be the one built against. A weak reference is null where it is missing.
//
// Where it is there, it is switched off: the parse loop keeps the cost linear on every build, and a
// build that put off a long token would deliver it only when much more input had come.
extern "C" [[gnu::weak]] XML_Bool XML_SetReparseDeferralEnabled(XML_Parser, XML_Bool);

namespace DWFModel {

using namespace DWFCore;

/// One run of Expat over one document.
class DWFXMLParser {
    /// Expat counts its buffer in `int`; it fails on its own once a token outgrows that.
    static constexpr std::size_t kMostWanted = INT_MAX - DWFXMLInput::kMaxBlockSize;

public:
    DWFXMLParser(DWFXMLCallback& callback, CharacterData characterData,
                 platform::SourceLocation place)
        : callback_(callback), place_(place) {
        if (!expat_) throw DWFMemoryException(kBufferFailure, place_);
        limitEntities();
        if (XML_SetReparseDeferralEnabled) XML_SetReparseDeferralEnabled(expat_.get(), XML_FALSE);
        XML_SetUserData(expat_.get(), this);
        XML_SetElementHandler(expat_.get(), StartElementHandler, EndElementHandler);
        if (characterData == CharacterData::Deliver) {
            XML_SetCharacterDataHandler(expat_.get(), CharacterDataHandler);
        }
    }

    void parse(DWFInputStream& document) {
        DWFBufferInputStream* const filter = callback_.streamFilter_.get();
        if (!filter) return parseBlocks(document);

        filter->setChainedStream(document);
        const platform::Finally unchain([filter] { filter->setChainedStream(nullptr); });
        parseBlocks(*filter);
    }

private:
    // Left to itself, Expat lets a few hundred bytes expand to 8 MB, which is a million elements.
    void limitEntities() {
        constexpr unsigned kBytesAlwaysAllowed = 2048;
        XML_SetBillionLaughsAttackProtectionActivationThreshold(expat_.get(), kBytesAlwaysAllowed);
        XML_SetBillionLaughsAttackProtectionMaximumAmplification(expat_.get(), kMaxEntityExpansion);
    }

    // Expat scans an unfinished token anew on every call, so each call hands it at least as many
    // new bytes as it still holds: all that it scans adds up to less than three times the document.
    void parseBlocks(DWFInputStream& document) {
        const auto input = allocate<DWFXMLInput>({kBufferFailure, place_}, document);
        while (std::optional<std::string_view> block = input->nextBlock()) {
            const std::size_t wanted = std::min(unfinishedBytes(), kMostWanted);
            char* const buffer = bufferFor(wanted + DWFXMLInput::kMaxBlockSize);
            std::size_t filled = 0;
            // Reads only what this call needs: a read that fails leaves everything before it
            // delivered, or all but the bytes read for an unfinished token.
            do {
                std::memcpy(buffer + filled, block->data(), block->size());
                filled += block->size();
            } while (filled < wanted && (block = input->nextBlock()));
            check(XML_ParseBuffer(expat_.get(), static_cast<int>(filled), XML_FALSE));
            handedOver_ += filled;
            if (!block) return;  // The input has ended.
        }
    }

    /// Of what Expat was handed, the bytes of the token that it has not seen the end of.
    std::size_t unfinishedBytes() const {
        const XML_Index parsed = std::max<XML_Index>(XML_GetCurrentByteIndex(expat_.get()), 0);
        return handedOver_ - static_cast<std::size_t>(parsed);
    }

    char* bufferFor(std::size_t bytes) const {
        auto* const buffer =
            static_cast<char*>(XML_GetBuffer(expat_.get(), static_cast<int>(bytes)));
        if (!buffer) check(XML_STATUS_ERROR);
        return buffer;
    }

    void check(XML_Status status) const {
        if (failure_) std::rethrow_exception(failure_);
        if (status != XML_STATUS_ERROR) return;
        const XML_Error error = XML_GetErrorCode(expat_.get());
        // Memory that ran out says nothing of the document.
        if (error == XML_ERROR_NO_MEMORY) fail<DWFMemoryException>(XML_ErrorString(error));
        fail(XML_ErrorString(error));
    }

    template <class Failure = DWFIOException>
    [[noreturn]] void fail(const std::string& reason) const {
        const std::string line = std::to_string(XML_GetCurrentLineNumber(expat_.get()));
        throw Failure(platform::toUtf16(reason + " [line: " + line + "]").c_str(), place_);
    }

    /// Keeps exceptions out of Expat's frames. Expat may still report events after it was stopped.
    template <class Event>
    static void deliver(void* userData, Event event) noexcept {
        auto& parser = *static_cast<DWFXMLParser*>(userData);
        if (parser.failure_) return;
        try {
            event(parser);
        } catch (...) {
            parser.failure_ = std::current_exception();
            XML_StopParser(parser.expat_.get(), XML_FALSE);
        }
    }

    static void StartElementHandler(void* userData, const char* name, const char** attributes) {
        deliver(userData, [&](DWFXMLParser& parser) {
            if (parser.open_ == kMaxElementNesting) parser.fail("elements nested too deeply");
            parser.callback_.depth_ = parser.open_++;
            parser.callback_.notifyStartElement(name, attributes);
        });
    }

    static void EndElementHandler(void* userData, const char* name) {
        deliver(userData, [&](DWFXMLParser& parser) {
            parser.callback_.depth_ = --parser.open_;
            parser.callback_.notifyEndElement(name);
        });
    }

    static void CharacterDataHandler(void* userData, const char* text, int length) {
        deliver(userData,
                [&](DWFXMLParser& parser) { parser.callback_.notifyCharacterData(text, length); });
    }

    static constexpr const char16_t* kBufferFailure = u"Failed to allocate work buffer";

    DWFXMLCallback& callback_;
    platform::SourceLocation place_;
    platform::CHandle<XML_ParserStruct, XML_ParserFree> expat_{XML_ParserCreate(nullptr)};
    std::size_t handedOver_ = 0;
    int open_ = 0;
    std::exception_ptr failure_;
};

void parseDocument(DWFInputStream& document, DWFXMLCallback& callback, CharacterData characterData,
                   platform::SourceLocation place) {
    DWFXMLParser(callback, characterData, place).parse(document);
}

}  // namespace DWFModel
