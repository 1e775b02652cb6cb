#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "w2d/stream/opcodes.h"
#include "w2d/stream/result.h"

class WT_Attribute_State;
class WT_Object;
class WT_Stream_File;

/// Reads an opcode, says what it is, and makes the object that reads its operand.
class WT_Opcode {
public:
    enum class Kind {
        Single_Byte = 0,
        Extended_Ascii = 1,   ///< '(' and a name; the operand ends at the matching ')'.
        Extended_Binary = 2,  ///< '{', a 32-bit size and a 16-bit number; the operand ends in '}'.
        Bare_Token = 3,       ///< A name without '(', inside an operand.
        Closing_Paren = 4,    ///< The end of the enclosing operand, left unread.
    };

    static constexpr std::size_t kMaxTokenSize = 40;

    /// What the size of an extended binary object counts besides its data: the number and the '}'.
    static constexpr std::int32_t kBinaryFrameSize = 3;

    /// Reads the next opcode, resumably. `allow_close` is for the options inside an operand: it
    /// admits ')' and takes any other byte as the start of a bare token.
    WT_Result read_next(WT_Stream_File& file, bool allow_close);

    /// Makes an empty object of the opcode's class. The rendition's fill and version choose between
    /// classes that share an opcode; an extended opcode that no class has makes a `WT_Unknown`.
    WT_Result create_object(const WT_Attribute_State& rendition,
                            std::unique_ptr<WT_Object>& object) const;

    Kind kind() const { return kind_; }
    bool is_single_byte() const { return kind_ == Kind::Single_Byte; }
    bool is_extended_ascii() const { return kind_ == Kind::Extended_Ascii; }
    bool is_extended_binary() const { return kind_ == Kind::Extended_Binary; }
    bool is_extended() const { return is_extended_ascii() || is_extended_binary(); }

    /// The bytes of the opcode, the '(' or '{' included.
    std::string_view token() const { return {token_.data(), size_}; }
    std::size_t size() const { return size_; }

    /// The first byte: the whole of a single-byte opcode, and never one for the other kinds.
    std::uint8_t byte() const { return static_cast<std::uint8_t>(token_[0]); }

    /// The fields of an extended binary opcode. The size is as the stream claims it.
    std::int32_t binary_size() const;
    WT_Extended_Binary_Opcode binary_opcode() const;

    /// The position just past the '}' that the size of an extended binary opcode points to; where
    /// the size is too small to hold a number and a '}', the position just past the number.
    std::uint64_t binary_end() const;

    /// The file's parenthesis depth before this opcode.
    std::int64_t prior_depth() const { return prior_depth_; }

    /// Passes over the rest of an extended ASCII operand and its ')'.
    WT_Result skip_operand(WT_Stream_File& file) const;

    /// The same, but an opcode of any other kind is `Wrong_Opcode_Kind`.
    WT_Result skip_ascii_operand(WT_Stream_File& file) const;

    /// Passes over a whole extended operand: an ASCII one to its ')', a binary one by its size.
    /// Any other kind is `Wrong_Opcode_Kind`.
    WT_Result skip_extended_operand(WT_Stream_File& file) const;

    /// Ends an extended operand whose values have been read: passes over the rest of an ASCII one,
    /// and requires the '}' of a binary one.
    WT_Result finish_operand(WT_Stream_File& file) const;

    /// Requires the next byte to be the ')' that closes this opcode; or, for an extended binary
    /// one, passes over what its values left of its size and requires the '}' that the size ends
    /// with. Values that ran past that '}' are `Corrupt_Data`.
    WT_Result expect_close(WT_Stream_File& file) const;

    static bool is_token_delimiter(std::uint8_t byte);

private:
    enum class Stage { First_Byte, Name, Binary_Fields };

    WT_Result read_header(WT_Stream_File& file);
    WT_Result read_first_byte(WT_Stream_File& file, bool allow_close);
    WT_Result read_name(WT_Stream_File& file);
    WT_Result append_to_token(WT_Stream_File& file, std::size_t count);

    std::array<char, kMaxTokenSize> token_{};
    std::size_t size_ = 0;
    Kind kind_ = Kind::Single_Byte;
    Stage stage_ = Stage::First_Byte;
    std::int64_t prior_depth_ = 0;
    std::uint64_t operand_start_ = 0;  ///< Where the data of an extended binary opcode begins.
};
