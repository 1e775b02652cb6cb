#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "dwfcore/StreamFileDescriptor.h"
#include "dwfcore/zip/ZipCipher.h"
#include "dwfcore/zip/ZipFormat.h"

namespace DWFCore {

/// What an entry is started with.
struct ZipNewEntry {
    struct Encryption {
        ZipKeys keys;
        ZipEncryptionHeader header;  ///< Still plain.
    };

    std::string_view name;
    ZipMethod method = ZipMethod::Deflated;
    bool hasDataDescriptor = false;
    std::optional<Encryption> encryption{};
};

/// An archive file being written. It is whole only once `zipLocal_Close` has succeeded.
///
/// The first failure to write sticks: every later operation returns it.
class ZipWriter {
public:
    /// Creates the file; throws what opening it throws.
    explicit ZipWriter(const DWFFile& file);
    ~ZipWriter();

    /// Finishes an entry that is open and starts the next.
    ZipResult startEntry(const ZipNewEntry& entry);
    ZipResult write(std::span<const std::uint8_t> bytes);

private:
    struct Entry;

    friend std::unique_ptr<ZipWriter> zipLocal_OpenForWrite(const DWFFile&,
                                                            std::span<const std::uint8_t>);
    friend ZipResult zipLocal_WriteEntry(ZipWriter&);
    friend ZipResult zipLocal_Close(std::unique_ptr<ZipWriter>, std::string_view) noexcept;

    /// False after a failure, which is what the caller must hear of then.
    bool lacksEntry() const { return state_ == ZipResult::Ok && !entry_; }

    template <class Work>
    ZipResult attempt(Work work);
    void put(std::span<const std::uint8_t> bytes);
    void putData(std::span<std::uint8_t> plain);
    void compress(std::span<const std::uint8_t> bytes, int flush);
    void finishEntry();
    void finishArchive(std::string_view comment);
    std::uint32_t position();

    DWFStreamFileDescriptor file_;
    std::vector<std::uint8_t> directory_;
    std::size_t entries_ = 0;
    std::unique_ptr<Entry> entry_;
    ZipResult state_ = ZipResult::Ok;
};

/// Starts an empty archive behind `prefix`. Null when memory runs out or the prefix cannot be
/// written; throws what opening the file throws.
std::unique_ptr<ZipWriter> zipLocal_OpenForWrite(const DWFFile& file,
                                                 std::span<const std::uint8_t> prefix = {});

/// Finishes the entry that is open.
ZipResult zipLocal_WriteEntry(ZipWriter& writer);

/// Finishes an entry that is open, writes the central directory and closes the file. Every
/// failure, a null writer included, is `StreamFailure`.
ZipResult zipLocal_Close(std::unique_ptr<ZipWriter> writer, std::string_view comment = {}) noexcept;

}  // namespace DWFCore
