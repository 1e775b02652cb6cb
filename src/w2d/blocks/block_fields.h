#pragma once

#include <array>
#include <cstdint>

#include "w2d/blocks/descriptors.h"
#include "w2d/blocks/file_time.h"
#include "w2d/blocks/guid.h"
#include "w2d/blocks/password.h"
#include "w2d/stream/geometry.h"
#include "w2d/stream/matrix.h"
#include "w2d/stream/opcode.h"

/// The fields of a block reference in stream order: the type and the name.
// clang-format off
#define WT_BLOCK_FIELDS(ROW) \
    ROW(std::uint32_t, file_offset) \
    ROW(std::uint32_t, block_size) \
    ROW(WT_Guid, first_guid) \
    ROW(WT_FileTime, first_file_time) \
    ROW(WT_FileTime, second_file_time) \
    ROW(WT_Encryption, encryption) \
    ROW(bool, first_flag) \
    ROW(bool, second_flag) \
    ROW(WT_Block_Meaning, block_meaning) \
    ROW(WT_Guid, second_guid) \
    ROW(WT_Guid, third_guid) \
    ROW(std::int32_t, first_integer) \
    ROW(WT_FileTime, third_file_time) \
    ROW(WT_Guid, fourth_guid) \
    ROW(WT_FileTime, fourth_file_time) \
    ROW(bool, third_flag) \
    ROW(WT_FileTime, fifth_file_time) \
    ROW(WT_Guid, fifth_guid) \
    ROW(WT_FileTime, sixth_file_time) \
    ROW(WT_Guid, sixth_guid) \
    ROW(WT_FileTime, seventh_file_time) \
    ROW(std::int32_t, second_integer) \
    ROW(bool, fourth_flag) \
    ROW(bool, fifth_flag) \
    ROW(bool, sixth_flag) \
    ROW(double, real_value) \
    ROW(WT_Orientation, orientation) \
    ROW(std::int16_t, first_short) \
    ROW(WT_Alignment, alignment) \
    ROW(Real_Pair, first_real_pair) \
    ROW(std::int16_t, second_short) \
    ROW(Real_Pair, second_real_pair) \
    ROW(Point_Pair, point_pair) \
    ROW(WT_Password, password) \
    ROW(Integer_Triple, integer_triple) \
    ROW(WT_Matrix, matrix)
// clang-format on

/// Everything that a block reference can say of its block. Each format uses some of it, so the
/// operations take a selection of fields.
struct WT_Block_Fields {
    using Real_Pair = std::array<double, 2>;
    using Point_Pair = std::array<WT_Point32, 2>;
    using Integer_Triple = std::array<std::int32_t, 3>;

    /// One bit for each field, the first field's lowest.
    using Selection = std::uint64_t;

#define WT_ENUMERATOR(Type, name) name,
    enum class Field { WT_BLOCK_FIELDS(WT_ENUMERATOR) };
#undef WT_ENUMERATOR

    static constexpr Selection select(Field first, Field last) {
        return (Selection{2} << static_cast<int>(last)) - (Selection{1} << static_cast<int>(first));
    }
    static constexpr Selection select(Field field) {
        return select(field, field);
    }

    /// How far `read` has come.
    struct Progress {
        Selection fields_read = 0;
        std::size_t values_read = 0;
        WT_Sequence value;
        WT_Opcode nested;
    };

    static std::size_t binary_size(Selection fields);

    /// A NaN equals itself here, or a block reference that holds one would never be in sync.
    bool equals(const WT_Block_Fields& other, Selection fields) const;
    void assign(const WT_Block_Fields& other, Selection fields);

    /// False if one of the fields holds an infinity or a NaN, which have no ASCII form.
    bool are_finite(Selection fields) const;

    WT_Result read(WT_Stream_File& file, bool binary, Selection fields, Progress& progress);
    WT_Result write(WT_Stream_File& file, Selection fields) const;

#define WT_MEMBER(Type, name) Type name{};
    WT_BLOCK_FIELDS(WT_MEMBER)
#undef WT_MEMBER
};
