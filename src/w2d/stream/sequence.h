#pragma once

#include "w2d/stream/result.h"

/// Runs the reads of an operand in order, and after a failure resumes with the one that failed:
///
///     WT_TRY(sequence_.run([&] { return file.read_ascii_integer(number_); },
///                          [&] { return name_.materialize(file); },
///                          [&] { return opcode.skip_operand(file); }));
///
/// Once every step has succeeded, the next `run` starts afresh.
class WT_Sequence {
public:
    template <class... Steps>
    WT_Result run(Steps&&... steps) {
        WT_Result result;
        int position = 0;
        const auto attempt = [&](auto& step) {
            if (position++ < done_) return true;
            result = step();
            if (result == WT_Result::Ok) ++done_;
            return result == WT_Result::Ok;
        };
        if ((attempt(steps) && ...)) done_ = 0;
        return result;
    }

private:
    int done_ = 0;
};
