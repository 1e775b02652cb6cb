#pragma once

#include <cstdint>
#include <new>

/// How an operation of the W2D library ended.
///
/// An operation that has no result to return throws the bare `Enum` value instead, or
/// `std::bad_alloc` when it is memory that failed.
class [[nodiscard]] WT_Result {
public:
    enum Enum : std::int32_t {
        Ok = 0,
        Partial_Read = 1,  ///< Too few bytes so far; the same call, repeated later, goes on.
        Corrupt_Data = 2,
        End_Of_Input = 3,  ///< Also a seek or a tell that failed.
        Read_Failed = 4,
        Out_Of_Memory = 5,
        Already_Open = 6,
        Not_Open = 7,
        Write_Failed = 8,
        Open_Failed = 9,
        Not_Supported = 10,
        Not_W2D_Stream = 11,
        Unknown_Opcode = 14,
        Unknown_Extended_Opcode = 15,
        End_Of_Stream_Opcode = 16,  ///< The trailer was processed: the stream is complete.
        Named_View_Missing = 17,
        Not_Applicable = 18,  ///< The object has no form at the target version.
        Decompression_Ended = 19,
        Close_Refused = 20,
        Wrong_Opcode_Kind = 21,
        Package_Header = 22,  ///< The file is a package, not a stream.
    };

    constexpr WT_Result(Enum value = Ok) : value_(value) {}
    constexpr operator Enum() const { return value_; }

private:
    Enum value_;
};

/// Returns from the calling function unless the expression gives `Ok`.
#define WT_TRY(...)                                                                  \
    do {                                                                             \
        if (const WT_Result wt_failure = (__VA_ARGS__); wt_failure != WT_Result::Ok) \
            return wt_failure;                                                       \
    } while (false)

/// The result of `work`, or `Out_Of_Memory` when an allocation in it fails.
template <class Work>
WT_Result reporting_out_of_memory(Work&& work) {
    try {
        return work();
    } catch (const std::bad_alloc&) {
        return WT_Result::Out_Of_Memory;
    }
}
