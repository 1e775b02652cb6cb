/*
 * Builds zip archives in memory, with zlib for the deflating and the checksums. One pass over the
 * members appends each local header and its data to the archive and collects the central headers
 * apart; these follow the last data, and the end record closes the archive.
 */
#include "support/zip_archive.h"

#include <stdexcept>

#define ZLIB_CONST
#include <zlib.h>

namespace support {
namespace {

void append(Bytes& to, const Bytes& more) {
    to.insert(to.end(), more.begin(), more.end());
}

// The traditional encryption of zip. The result is 12 bytes longer than the data: 11 bytes of
// filler and the top byte of the checksum, by which a reader can tell a wrong password.
Bytes encrypted(const Bytes& data, const std::string& keyText, std::uint32_t crc) {
    std::uint32_t keys[] = {0x12345678, 0x23456789, 0x34567890};
    const auto advance = [&](std::uint8_t plain) {
        keys[0] = get_crc_table()[(keys[0] ^ plain) & 0xFF] ^ (keys[0] >> 8);
        keys[1] = (keys[1] + (keys[0] & 0xFF)) * 134'775'813 + 1;
        keys[2] = get_crc_table()[(keys[2] ^ (keys[1] >> 24)) & 0xFF] ^ (keys[2] >> 8);
    };
    for (const char byte : keyText) advance(static_cast<std::uint8_t>(byte));

    Bytes result = bytes({"eleven here", static_cast<int>(crc >> 24), data});
    for (std::uint8_t& byte : result) {
        // The key byte comes from the state before this byte, and the state advances with the
        // plain byte, so the XOR has to come last.
        const std::uint32_t key = keys[2] | 2;
        advance(byte);
        byte ^= static_cast<std::uint8_t>((key * (key ^ 1)) >> 8);
    }
    return result;
}

}  // namespace

Bytes rawDeflate(const Bytes& content) {
    // A small table makes setting up cheap, which is what counts with thousands of members.
    const int memoryLevel = content.size() < 4096 ? 1 : 8;
    z_stream stream{};
    // Negative window bits leave out the zlib header and trailer, which a zip member does not
    // have.
    deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, -MAX_WBITS, memoryLevel, Z_DEFAULT_STRATEGY);
    // With room for the worst case, a single call with Z_FINISH can complete the stream; any other
    // outcome throws below.
    Bytes data(deflateBound(&stream, content.size()));
    stream.next_in = content.data();
    stream.avail_in = static_cast<uInt>(content.size());
    stream.next_out = data.data();
    stream.avail_out = static_cast<uInt>(data.size());
    const int status = deflate(&stream, Z_FINISH);
    data.resize(stream.total_out);
    deflateEnd(&stream);
    if (status != Z_STREAM_END) throw std::runtime_error("deflate failed");
    return data;
}

Bytes zipArchive(const std::vector<ZipMember>& members, const Piece& header, const Piece& comment) {
    Bytes archive = header.run;
    Bytes directory;
    // With a header of 12 bytes, the first local header stands at byte 12 of the archive but is
    // given as 0.
    const auto offset = [&] { return le32(std::ssize(archive) - std::ssize(header.run)); };

    struct Written {
        Bytes shared;
        Bytes offset;
    };
    std::vector<Written> written;
    for (const ZipMember& member : members) {
        if (member.dataOf) {
            // Only an earlier member can be named: `written` has one entry for each member so far,
            // and at() throws for a later index. The names must match in length because the shared
            // fields end with that length.
            const Written& earlier = written.at(*member.dataOf);
            if (member.name.size() != members[*member.dataOf].name.size())
                throw std::invalid_argument("names of two lengths");
            append(directory, bytes({le32(0x02014B50), le16(20), earlier.shared, Bytes(12),
                                     earlier.offset, member.name}));
            // Keeps the indices of `written` in step with those of `members`.
            written.push_back(earlier);
            continue;
        }
        const Bytes& content = member.content.run;
        const bool deflated = member.packing == Packing::Deflated;
        const auto crc = static_cast<std::uint32_t>(crc32_z(0, content.data(), content.size()));
        Bytes data = deflated ? rawDeflate(content) : content;
        if (member.keyText) data = encrypted(data, *member.keyText, crc);

        // The run of fields that both headers have in common. The checksum is that of the plain
        // content, while the packed size is taken after encryption and so counts its 12 extra
        // bytes.
        const Bytes shared = bytes(
            {le16(20), le16(member.keyText ? 1 : 0), le16(deflated ? 8 : 0), le32(0x00210000),
             le32(member.statedCrc.value_or(crc)), le32(std::ssize(data)),
             le32(member.statedSize.value_or(content.size())), le16(std::ssize(member.name))});
        // Has to be taken before the local header is appended, while the archive still ends where
        // that header will start.
        written.push_back({shared, offset()});
        append(directory,
               bytes({le32(0x02014B50), le16(20), shared, Bytes(12), offset(), member.name}));
        append(archive, bytes({le32(0x04034B50), shared, le16(std::ssize(member.extra)),
                               member.name, member.extra}));
        append(archive, data);
    }

    const Bytes count = le16(std::ssize(members));
    // offset() gives the start of the directory here, since nothing of it is in the archive yet.
    append(archive,
           bytes({directory, le32(0x06054B50), le32(0), count, count, le32(std::ssize(directory)),
                  offset(), le16(std::ssize(comment.run)), comment}));
    return archive;
}

}  // namespace support
