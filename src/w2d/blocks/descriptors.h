#pragma once

#include <cstdint>
#include <string_view>

#include "w2d/stream/object.h"
#include "w2d/stream/sequence.h"

// Each kind of descriptor: its values, which are one bit each, and their names in the same order.
// A name is written and compared with its padding.

struct WT_Block_Meaning_Kind {
    enum Value : std::uint16_t {
        None = 1,
        Seal = 2,
        Stamp = 4,
        Label = 8,
        Redline = 16,
        Reserved1 = 32,
        Reserved2 = 64,
    };
    static constexpr std::string_view kNames[] = {
        "None     ", "Seal     ", "Stamp    ", "Label    ", "Redline  ", "Reserved1", "Reserved2"};
    static constexpr Value kInitial = None;
    static constexpr WT_Object::ID kClass = WT_Object::ID::Block_Meaning;
    static constexpr std::string_view kToken = EXAO_BLOCK_MEANING;
    static constexpr WT_Extended_Binary_Opcode kOpcode = EXBO_BLOCK_MEANING;
};

struct WT_Encryption_Kind {
    enum Value : std::uint16_t { None = 1, Reserved1 = 2, Reserved2 = 4, Reserved3 = 8 };
    static constexpr std::string_view kNames[] = {"None     ", "Reserved1", "Reserved2",
                                                  "Reserved3"};
    static constexpr Value kInitial = None;
    static constexpr WT_Object::ID kClass = WT_Object::ID::Encryption;
    static constexpr std::string_view kToken = EXAO_ENCRYPTION;
    static constexpr WT_Extended_Binary_Opcode kOpcode = EXBO_ENCRYPTION;
};

struct WT_Orientation_Kind {
    enum Value : std::uint16_t { Always_In_Sync = 1, Always_Different = 2, Decoupled = 4 };
    static constexpr std::string_view kNames[] = {"Always_In_Sync  ", "Always_Different",
                                                  "Decoupled       "};
    static constexpr Value kInitial = Always_In_Sync;
    static constexpr WT_Object::ID kClass = WT_Object::ID::Orientation;
    static constexpr std::string_view kToken = EXAO_ORIENTATION;
    static constexpr WT_Extended_Binary_Opcode kOpcode = WD_EXBO_ORIENTATION;
};

struct WT_Alignment_Kind {
    enum Value : std::uint16_t {
        Align_Center = 1,
        Align_Title_Block = 2,
        Align_Top = 4,
        Align_Bottom = 8,
        Align_Left = 16,
        Align_Right = 32,
        Align_Top_Left = 64,
        Align_Top_Right = 128,
        Align_Bottom_Left = 256,
        Align_Bottom_Right = 512,
        Align_None = 1024,
    };
    static constexpr std::string_view kNames[] = {
        "Align_Center      ", "Align_Title_Block ", "Align_Top         ", "Align_Bottom      ",
        "Align_Left        ", "Align_Right       ", "Align_Top_Left    ", "Align_Top_Right   ",
        "Align_Bottom_Left ", "Align_Bottom_Right", "Align_None        "};
    static constexpr Value kInitial = Align_None;
    static constexpr WT_Object::ID kClass = WT_Object::ID::Alignment;
    static constexpr std::string_view kToken = EXAO_ALIGNMENT;
    static constexpr WT_Extended_Binary_Opcode kOpcode = WD_EXBO_ALIGNMENT;
};

/// Says one thing about a block, as one of the values of `Kind`: `WT_Alignment::Align_Top`.
///
/// Reading any other value is `Not_Supported`; only a block meaning passes over a name that it does
/// not know. In ASCII any other value is written without a name, but an alignment fails there.
template <class Kind>
class WT_Descriptor final : public WT_Class<WT_Descriptor<Kind>, Kind::kClass>, public Kind {
public:
    using Value = typename Kind::Value;

    /// The length of the whole binary object.
    static constexpr std::size_t kBinarySize = 10;

    WT_Descriptor() = default;
    explicit WT_Descriptor(Value value) : value_(value) {}

    Value value() const { return value_; }
    bool operator==(const WT_Descriptor& other) const { return value_ == other.value_; }

    WT_Result materialize(const WT_Opcode& opcode, WT_Stream_File& file) override;
    WT_Result serialize(WT_Stream_File& file) const override;

private:
    /// Empty for a value that is none of the kind's.
    static std::string_view name_of(Value value);

    WT_Result read_number(WT_Stream_File& file);
    WT_Result read_name(WT_Stream_File& file);

    Value value_ = Kind::kInitial;
    WT_Sequence operand_;
};

using WT_Block_Meaning = WT_Descriptor<WT_Block_Meaning_Kind>;
using WT_Encryption = WT_Descriptor<WT_Encryption_Kind>;
using WT_Orientation = WT_Descriptor<WT_Orientation_Kind>;
using WT_Alignment = WT_Descriptor<WT_Alignment_Kind>;
