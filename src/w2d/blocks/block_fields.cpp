/*
 * Sizes, compares, copies, checks, reads and writes a chosen part of the fields of a block. The
 * choice is a set of bits, which all but are_finite walk from the lowest bit up, so the order of
 * the bits is also the order in the stream. For each bit, visit_first passes on a pointer to the
 * member, and the member's type selects the overload that handles it. Reading records its progress
 * outside the reader, so an interrupted read can go on with the field, and the value in it, where
 * it stopped.
 */
#include "w2d/blocks/block_fields.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <concepts>
#include <cstdlib>

#include "w2d/stream/stream_file.h"

namespace {

using Selection = WT_Block_Fields::Selection;

/// A field that stands in the operand as a whole object, with an opcode of its own.
template <class Value>
concept Nested = std::derived_from<Value, WT_Object>;

// Picks the values that have a blank before their ASCII form as well as after it.
template <class Value>
concept Parenthesised = Nested<Value> || std::same_as<Value, WT_Matrix>;

/// Calls `visit` with the pointer to the member that is first in `fields`.
template <class Visit>
auto visit_first(Selection fields, Visit visit) {
    // The number of a field is the position of its bit: 0b0110 has one trailing zero and selects
    // field 1. The set must not be empty, since no case matches then and the program aborts.
    switch (static_cast<WT_Block_Fields::Field>(std::countr_zero(fields))) {
// The cases come from the list of fields, so a field added there is covered here. `visit` must
// return the same type for every member.
#define WT_CASE(Type, name) \
    case WT_Block_Fields::Field::name: return visit(&WT_Block_Fields::name);
        WT_BLOCK_FIELDS(WT_CASE)
#undef WT_CASE
    }
    std::abort();
}

// Clears the lowest set bit: 0b0110 & 0b0101 = 0b0100.
constexpr Selection without_first(Selection fields) {
    return fields & (fields - 1);
}

template <class Value>
constexpr std::size_t binary_size_of(Value WT_Block_Fields::*) {
    // The branch is settled at compile time because only nested objects need to have a
    // kBinarySize. A matrix counts as its bare values.
    if constexpr (Nested<Value>) return Value::kBinarySize;
    return std::is_same_v<Value, WT_Matrix> ? sizeof(WT_Matrix::Values) : sizeof(Value);
}

template <class Value>
bool same(const Value& left, const Value& right) {
    return left == right;
}

// NaN counts as equal to NaN here, unlike with ==, so a field that holds one still agrees with its
// copy.
template <std::size_t kCount>
bool same(const std::array<double, kCount>& left, const std::array<double, kCount>& right) {
    return std::ranges::equal(left, right, [](double one, double other) {
        return one == other || (std::isnan(one) && std::isnan(other));
    });
}

bool same(double left, double right) {
    return same(std::array{left}, std::array{right});
}

bool same(const WT_Matrix& left, const WT_Matrix& right) {
    return same(left.values(), right.values());
}

/// Reads one field of any type, resumably.
class Field_Reader {
public:
    Field_Reader(WT_Stream_File& file, bool binary, WT_Block_Fields::Progress& progress)
        : file_(file), binary_(binary), progress_(progress) {}

    WT_Result read(WT_Binary_Value auto& number) {
        return binary_ ? file_.read_binary(number) : read_ascii(number);
    }

    /// Any number but 0 and 1 leaves the flag as it is.
    WT_Result read(bool& flag) {
        std::uint8_t digit = 0;
        std::uint16_t number = 0;
        WT_TRY(binary_ ? file_.read_byte(digit) : file_.read_ascii_uint16(number));
        // The binary form has the flag as a character, so '1' gives 49 - 48 = 1. Other characters
        // give a number that is ignored below, and the read still succeeds.
        const int value = binary_ ? digit - '0' : number;
        if (value == 0 || value == 1) flag = value == 1;
        return WT_Result::Ok;
    }

    template <class Value, std::size_t kCount>
    WT_Result read(std::array<Value, kCount>& values) {
        // `done` refers to the stored progress, so a resumed call begins with the value that was
        // not finished. It must be 0 again at the end, or the next array would skip values.
        for (std::size_t& done = progress_.values_read; done < kCount; ++done) {
            // In ASCII, the two values of a pair must have a blank between them. It is a step of
            // its own in the sequence, so it is not expected twice when the second value is
            // interrupted.
            const bool blank_due = !binary_ && kCount == 2 && done == 1;
            WT_TRY(progress_.value.run(
                [&] { return blank_due ? file_.expect_byte(' ') : WT_Result(); },
                [&] { return read(values[done]); }));
        }
        progress_.values_read = 0;
        return WT_Result::Ok;
    }

    WT_Result read(WT_Matrix& matrix) {
        return binary_ ? read(matrix.values()) : matrix.materialize(file_);
    }

    WT_Result read(WT_Object& object) {
        // The opcode is kept in the progress, because the object may need several calls to read
        // its operand and each of them takes the same opcode.
        return progress_.value.run([&] { return progress_.nested.read_next(file_, false); },
                                   [&] { return object.materialize(progress_.nested, file_); });
    }

private:
    WT_Result read_ascii(std::uint32_t& value) { return file_.read_ascii_unsigned(value); }
    WT_Result read_ascii(std::int32_t& value) { return file_.read_ascii_integer(value); }
    WT_Result read_ascii(std::int16_t& value) { return file_.read_ascii_int16(value); }
    WT_Result read_ascii(double& value) { return file_.read_ascii_double(value); }
    WT_Result read_ascii(WT_Point32& value) { return file_.read_ascii_point(value); }

    WT_Stream_File& file_;
    bool binary_;
    WT_Block_Fields::Progress& progress_;
};

/// Writes one field of any type, with the blanks that its ASCII form has around it.
class Field_Writer {
public:
    explicit Field_Writer(WT_Stream_File& file)
        : file_(file), binary_(file.options().binary_output) {}

    WT_Result write(WT_Binary_Value auto number) {
        WT_TRY(write_number(number));
        return write_blank();
    }

    // As an ordinary function this is preferred to the template above, so a single real has no
    // blank after it. Reals in an array do get one each.
    WT_Result write(double real) { return write_number(real); }

    WT_Result write(bool flag) {
        WT_TRY(file_.write(flag ? "1" : "0"));
        return write_blank();
    }

    template <class Value, std::size_t kCount>
    WT_Result write(const std::array<Value, kCount>& values) {
        for (const Value value : values) {
            WT_TRY(write_number(value));
            WT_TRY(write_blank());
        }
        return WT_Result::Ok;
    }

    WT_Result write(const Parenthesised auto& value) {
        WT_TRY(write_blank());
        WT_TRY(write_whole(value));
        return write_blank();
    }

private:
    WT_Result write_blank() { return binary_ ? WT_Result() : file_.write(" "); }
    // ASCII numbers are padded so that their length does not depend on the value.
    // rewrite_block_ref relies on this when it writes new values over old ones.
    WT_Result write_number(WT_Binary_Value auto number) {
        return binary_ ? file_.write_binary(number) : write_padded(number);
    }

    WT_Result write_padded(std::uint32_t value) { return file_.write_padded_ascii_unsigned(value); }
    WT_Result write_padded(std::int32_t value) { return file_.write_padded_ascii_integer(value); }
    WT_Result write_padded(std::int16_t value) { return file_.write_padded_ascii_int16(value); }
    WT_Result write_padded(double value) { return file_.write_padded_ascii_double(value); }
    WT_Result write_padded(WT_Point32 value) { return file_.write_padded_ascii_point(value); }

    WT_Result write_whole(const WT_Object& object) { return object.serialize(file_); }
    WT_Result write_whole(const WT_FileTime& time) { return time.serialize_nested(file_); }
    WT_Result write_whole(const WT_Matrix& matrix) {
        // The binary form goes through the array overload, whose blanks write nothing in binary.
        return binary_ ? write(matrix.values()) : matrix.serialize(file_, WT_Number_Format::Padded);
    }

    WT_Stream_File& file_;
    bool binary_;
};

}  // namespace

std::size_t WT_Block_Fields::binary_size(Selection fields) {
    std::size_t size = 0;
    for (; fields != 0; fields = without_first(fields)) {
        size += visit_first(fields, [](auto member) { return binary_size_of(member); });
    }
    return size;
}

bool WT_Block_Fields::equals(const WT_Block_Fields& other, Selection fields) const {
    // The walk stops at the first field that differs and leaves its bit set, so only a set that
    // was used up means equality. An empty set is equal.
    const auto agrees = [&](auto member) { return same(this->*member, other.*member); };
    while (fields != 0 && visit_first(fields, agrees)) fields = without_first(fields);
    return fields == 0;
}

void WT_Block_Fields::assign(const WT_Block_Fields& other, Selection fields) {
    for (; fields != 0; fields = without_first(fields)) {
        visit_first(fields, [&](auto member) { this->*member = other.*member; });
    }
}

bool WT_Block_Fields::are_finite(Selection fields) const {
    // Fields that are not selected may hold infinities or NaN. Unlike the walks above, this names
    // its fields one by one, so a new field with real numbers has to be added here.
    const auto finite = [&](Field field, std::span<const double> values) {
        return (fields & select(field)) == 0 || all_finite(values);
    };
    return finite(Field::real_value, {&real_value, 1}) &&
           finite(Field::first_real_pair, first_real_pair) &&
           finite(Field::second_real_pair, second_real_pair) &&
           finite(Field::matrix, matrix.values());
}

WT_Result WT_Block_Fields::read(WT_Stream_File& file, bool binary, Selection fields,
                                Progress& progress) {
    Field_Reader reader(file, binary, progress);
    for (Selection rest = fields & ~progress.fields_read; rest != 0; rest = without_first(rest)) {
        WT_TRY(visit_first(rest, [&](auto member) { return reader.read(this->*member); }));
        // Recorded only after the field is complete. With fields 0b1011, the first pass leaves
        // 0b1010 and records 0b0001, and the second leaves 0b1000 and records 0b0011.
        progress.fields_read = fields & ~without_first(rest);
    }
    // Cleared so that the same progress can serve for another read.
    progress.fields_read = 0;
    return WT_Result::Ok;
}

WT_Result WT_Block_Fields::write(WT_Stream_File& file, Selection fields) const {
    // The writer takes its form from the options of the file, while `read` is told the form by its
    // caller.
    Field_Writer writer(file);
    for (; fields != 0; fields = without_first(fields)) {
        WT_TRY(visit_first(fields, [&](auto member) { return writer.write(this->*member); }));
    }
    return WT_Result::Ok;
}
