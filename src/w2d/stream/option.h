#pragma once

#include "w2d/stream/object.h"
#include "w2d/stream/opcode.h"

/// A sub-object that stands inside the operand of an `Owner`, and is read and written only by it.
template <class Owner>
class WT_Option : public WT_Object {
public:
    WT_Result materialize(const WT_Opcode&, WT_Stream_File&) final {
        return WT_Result::Not_Applicable;
    }
    WT_Result serialize(WT_Stream_File&) const final { return WT_Result::Not_Applicable; }
    bool has_form_at(int) const final { return false; }
    WT_Result process(WT_Stream_File&) final { return WT_Result::Ok; }

    virtual WT_Result materialize_option(Owner& owner, const WT_Opcode& opcode,
                                         WT_Stream_File& file) = 0;
    virtual WT_Result serialize_option(const Owner& owner, WT_Stream_File& file) const = 0;

    /// Passes over an option, known or not. A bare token has nothing to pass over.
    static WT_Result skip_option(const WT_Opcode& opcode, WT_Stream_File& file) {
        return opcode.is_extended_ascii() ? opcode.skip_operand(file) : WT_Result();
    }
};

/// Reads the tokens of the options inside an operand.
class WT_Option_Code final : public WT_Opcode {
public:
    /// Calls `read_option(*this)` for each option, up to the owner's ')', which stays unread.
    /// Resumable, if `read_option` is.
    template <class Read_Option>
    WT_Result read_options(WT_Stream_File& file, Read_Option&& read_option) {
        while (true) {
            if (!in_option_) WT_TRY(read_next(file, true));
            if (kind() == Kind::Closing_Paren) return WT_Result::Ok;
            in_option_ = true;
            WT_TRY(read_option(*this));
            in_option_ = false;
        }
    }

    /// The place, counted from 1, of the token just read among `tokens`; 0 when it is none of them.
    template <class Tokens>
    int option_number(const Tokens& tokens) const {
        int number = 1;
        for (const std::string_view known : tokens) {
            if (known == token()) return number;
            ++number;
        }
        return 0;
    }

private:
    bool in_option_ = false;
};
