#pragma once

/// How an operation on a W3D stream ended.
enum class [[nodiscard]] W3DStatus{
    Done = 0,
    Error = 1,    ///< The toolkit or its accumulator has been told why.
    Pending = 4,  ///< Out of room or of input: provide more and repeat the call.
};
