#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "dwfcore/InputStream.h"

namespace DWFModel {

/// Cuts a document into blocks for Expat, and mends two things that stored documents have and
/// Expat refuses: a NUL at the very end is dropped, and a character reference to half a surrogate
/// pair becomes a reference to "?".
///
/// The few bytes at the end of a block that cannot be judged yet are held back for the next.
class DWFXMLInput {
public:
    static constexpr std::size_t kBlockSize = 16'384;

    /// Five digits and most of one more character, in UTF-16.
    static constexpr std::size_t kMaxHeldBack = 16;

    /// The most that one block holds: a block read and what the one before held back.
    static constexpr std::size_t kMaxBlockSize = kBlockSize + kMaxHeldBack;

    /// `document` must outlive this object.
    explicit DWFXMLInput(DWFCore::DWFInputStream& document) : document_(document) {}

    /// Valid until the next call, and possibly empty. Nothing once the stream gives no more.
    std::optional<std::string_view> nextBlock();

private:
    enum class Encoding { Unknown, Bytes, Utf16LittleEndian, Utf16BigEndian };
    enum class State { Text, Markup, Verbatim, Ampersand, NumberSign, Digits };

    void detectEncoding();
    std::size_t unitSize() const { return encoding_ == Encoding::Bytes ? 1 : 2; }
    char16_t unitAt(std::size_t position) const;

    void scan(std::size_t end);
    void skipPlainBytes(std::size_t end);
    bool accept(char16_t unit);
    bool acceptMarkup(char16_t unit);
    void acceptVerbatim(char16_t unit);
    bool acceptDigit(char16_t unit);
    void replaceDigits();

    DWFCore::DWFInputStream& document_;
    std::array<char, kMaxBlockSize> buffer_;
    std::size_t handedOut_ = 0;
    std::size_t scanned_ = 0;
    std::size_t filled_ = 0;

    Encoding encoding_ = Encoding::Unknown;
    State state_ = State::Text;
    std::size_t section_ = 0;  ///< The verbatim section that is being opened or is open.
    std::size_t matched_ = 0;  ///< How much of its opening or closing text has been seen.
    unsigned radix_ = 10;
    unsigned code_ = 0;
    std::size_t digits_ = 0;  ///< Of `code_`, without leading zeros.
};

}  // namespace DWFModel
