/*
 * Hands a stream on in blocks while a small state machine looks for character references in it.
 * `nextBlock` moves what was held back to the front of the buffer, reads more behind it and has
 * `scan` feed the new units to `accept`. The state outlives the block, so a reference or a comment
 * may be cut anywhere. When `nextBlock` returns, `handedOut_` <= `scanned_` <= `filled_`.
 */
#include "dwf/package/reader/XMLInput.h"

#include <charconv>
#include <cstring>
#include <iterator>

#include "platform/unicode.h"

namespace DWFModel {
namespace {

/// A stretch of a document in which "&#" means nothing. It ends with `count` marks and a ">".
struct VerbatimSection {
    std::u16string_view opening;
    char16_t mark;
    std::size_t count;
};

constexpr VerbatimSection kVerbatimSections[] = {
    {u"<?", u'?', 1},
    {u"<!--", u'-', 2},
    {u"<![CDATA[", u']', 2},
};

constexpr unsigned kLastSurrogate = 0xDFFF;

}  // namespace

std::optional<std::string_view> DWFXMLInput::nextBlock() {
    std::memmove(buffer_.data(), buffer_.data() + handedOut_, filled_ - handedOut_);
    filled_ -= handedOut_;
    scanned_ -= handedOut_;
    handedOut_ = 0;

    if (document_.available() == 0) return std::nullopt;
    const std::size_t count = document_.read(buffer_.data() + filled_, kBlockSize);
    if (count == 0) return std::nullopt;
    filled_ += count;

    if (encoding_ == Encoding::Unknown) {
        // One byte cannot settle the encoding, so it stays in the buffer and an empty block goes
        // out.
        if (filled_ < 2) return std::string_view("");
        detectEncoding();
    }
    std::size_t end = filled_ - filled_ % unitSize();
    // A NUL in last place stays unscanned and goes out only if more data follows. The comparison
    // keeps `unitAt` from reaching before the buffer when no whole unit is new.
    if (end > scanned_ && unitAt(end - unitSize()) == 0) end -= unitSize();
    scan(end);

    // Scanned digits wait as well, since the ";" that decides about them may be in the next block:
    // of "&#xD8" at the end, "&#x" goes out and "D8" stays.
    handedOut_ = scanned_ - (state_ == State::Digits ? digits_ * unitSize() : 0);
    return std::string_view(buffer_.data(), handedOut_);
}

void DWFXMLInput::detectEncoding() {
    const std::string_view start(buffer_.data(), 2);
    // Without a byte order mark, a zero byte gives UTF-16 away: "<" is 00 3C in big endian and 3C
    // 00 in little endian.
    if (start == "\xFE\xFF" || start[0] == 0) {
        encoding_ = Encoding::Utf16BigEndian;
    } else if (start == "\xFF\xFE" || start[1] == 0) {
        encoding_ = Encoding::Utf16LittleEndian;
    } else {
        encoding_ = Encoding::Bytes;
    }
}

char16_t DWFXMLInput::unitAt(std::size_t position) const {
    const auto first = static_cast<unsigned char>(buffer_[position]);
    if (encoding_ == Encoding::Bytes) return first;

    const auto second = static_cast<unsigned char>(buffer_[position + 1]);
    return static_cast<char16_t>(encoding_ == Encoding::Utf16BigEndian ? first << 8 | second
                                                                       : second << 8 | first);
}

void DWFXMLInput::scan(std::size_t end) {
    while (scanned_ < end) {
        if (state_ == State::Text && encoding_ == Encoding::Bytes) skipPlainBytes(end);
        // Text accepts every unit, so a refused one is looked at only once more and the loop ends.
        if (accept(unitAt(scanned_))) {
            scanned_ += unitSize();
        } else {
            state_ = State::Text;
        }
    }
}

// Stops at the last byte at the latest.
void DWFXMLInput::skipPlainBytes(std::size_t end) {
    std::size_t position = scanned_;
    while (position + 1 < end && buffer_[position] != '<' && buffer_[position] != '&') ++position;
    scanned_ = position;
}

// False when the character does not continue what has begun, and must be looked at again as text.
bool DWFXMLInput::accept(char16_t unit) {
    switch (state_) {
        case State::Text:
            if (unit == u'&') state_ = State::Ampersand;
            if (unit == u'<') state_ = State::Markup;
            // Prepares for `acceptMarkup`: the "<" is the first character of every opening.
            section_ = 0;
            matched_ = 1;
            return true;
        case State::Markup: return acceptMarkup(unit);
        case State::Verbatim: acceptVerbatim(unit); return true;
        case State::Ampersand: state_ = State::NumberSign; return unit == u'#';
        case State::NumberSign:
            state_ = State::Digits;
            radix_ = unit == u'x' ? 16 : 10;
            code_ = 0;
            digits_ = 0;
            return unit == u'x' || acceptDigit(unit);
        case State::Digits: return acceptDigit(unit);
    }
    return true;
}

bool DWFXMLInput::acceptMarkup(char16_t unit) {
    // After a mismatch, a later opening that begins with the same characters takes over: "<!"
    // followed by "[" moves from the comment to CDATA. No opening is the start of another, so
    // `opening[matched_]` stays in range.
    const auto seen = kVerbatimSections[section_].opening.substr(0, matched_);
    for (; section_ < std::size(kVerbatimSections); ++section_) {
        const std::u16string_view opening = kVerbatimSections[section_].opening;
        if (!opening.starts_with(seen) || opening[matched_] != unit) continue;

        if (++matched_ == opening.size()) {
            state_ = State::Verbatim;
            matched_ = 0;
        }
        return true;
    }
    return false;
}

void DWFXMLInput::acceptVerbatim(char16_t unit) {
    const VerbatimSection& section = kVerbatimSections[section_];
    // Extra marks do no harm: "]]]>" closes CDATA. Those of the opening are not counted, so
    // "<!-->" leaves the comment open.
    if (unit == u'>' && matched_ >= section.count) state_ = State::Text;
    matched_ = unit == section.mark ? matched_ + 1 : 0;
}

bool DWFXMLInput::acceptDigit(char16_t unit) {
    // "&#xD83D;" becomes "&#x003F;". The ";" then fails as a digit below, which returns the scan
    // to text.
    if (unit == u';' && (platform::isHighSurrogate(code_) || platform::isLowSurrogate(code_))) {
        replaceDigits();
    }

    // A bare cast would turn U+0130 into "0"; NUL is no digit in either radix.
    const char character = unit < 0x80 ? static_cast<char>(unit) : '\0';
    unsigned digit = 0;
    const auto read = std::from_chars(&character, &character + 1, digit, static_cast<int>(radix_));
    if (read.ec != std::errc()) return false;

    code_ = code_ * radix_ + digit;
    // Leading zeros are not counted, so however many there are, no more than five digits are held
    // back.
    if (code_ != 0) ++digits_;
    // A larger code is no surrogate; stopping here also keeps `code_` from overflowing.
    return code_ <= kLastSurrogate;
}

// Every surrogate has four hexadecimal or five decimal digits, so "?" fits in their place.
void DWFXMLInput::replaceDigits() {
    // `scanned_` still points at the ";", and the digits lie directly before it.
    std::size_t position = scanned_ - digits_ * unitSize();
    // The second byte of a big endian unit holds the ASCII character; the first is already zero.
    if (encoding_ == Encoding::Utf16BigEndian) ++position;
    for (const char digit : std::string_view(radix_ == 16 ? "003F" : "00063")) {
        buffer_[position] = digit;
        position += unitSize();
    }
}

}  // namespace DWFModel
