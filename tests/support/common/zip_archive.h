#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "support/bytes.h"

namespace support {

enum class Packing { Stored, Deflated };

struct ZipMember {
    std::string name;
    Piece content;
    Packing packing = Packing::Deflated;

    /// Encrypts the member with the keys that this text gives, usually the password.
    std::optional<std::string> keyText{};

    /// The extra field of the local header.
    Bytes extra{};

    /// What both headers claim in place of the truth.
    std::optional<std::uint32_t> statedSize{};
    std::optional<std::uint32_t> statedCrc{};

    /// Makes this member only a central header, which names the local header and data of the
    /// member with this index. The two names must be of one length.
    std::optional<std::size_t> dataOf{};
};

/// A zip archive, made without the code under test. Its offsets do not count `header`:
///
///     zipArchive({{"manifest.xml", manifest}, {"a/page.w2d", page, Packing::Stored}},
///                "(DWF V06.00)")
Bytes zipArchive(const std::vector<ZipMember>& members, const Piece& header = "",
                 const Piece& comment = "");

/// Raw deflate data, as a deflated member holds it.
Bytes rawDeflate(const Bytes& content);

}  // namespace support
