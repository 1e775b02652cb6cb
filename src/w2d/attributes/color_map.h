#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "w2d/stream/attribute.h"
#include "w2d/stream/packed_color.h"
#include "w2d/stream/sequence.h"
#include "w2d/stream/versions.h"

/// The colours that colour indexes stand for.
class WT_Color_Map final : public WT_Attribute_Class<WT_Color_Map, WT_Object::ID::Color_Map> {
public:
    static constexpr std::int32_t kMaxSize = 65'535;
    static constexpr std::int32_t kMaxBinarySize = 256;

    /// The serial of a map that no file has numbered.
    static constexpr std::int32_t kUnnumbered = -1;
    /// The serial of a map that has been emptied.
    static constexpr std::int32_t kCleared = -2;

    /// A map without entries, as `clear` leaves it.
    WT_Color_Map() = default;

    /// The default palette of a stream version.
    explicit WT_Color_Map(int version);
    explicit WT_Color_Map(std::span<const WT_Packed_Color> entries)
        : entries_(entries.begin(), entries.end()), serial_(kUnnumbered) {}

    /// Takes the entries and a number from the file.
    void set(std::span<const WT_Packed_Color> entries, WT_Stream_File& file);
    void clear() {
        entries_.clear();
        serial_ = kCleared;
    }

    /// The file's number for the entries last read or set, kept by copies; `kUnnumbered` for a
    /// palette or a map of the caller's, `kCleared` for one made by default or cleared. A read
    /// takes one number when it begins or goes on, and one more once it knows the size; so a read
    /// in pieces uses up several. Two files may hand out the same number, so equality compares the
    /// entries.
    std::int32_t serial() const { return serial_; }

    std::int32_t size() const { return static_cast<std::int32_t>(entries_.size()); }
    std::span<const WT_Packed_Color> entries() const { return entries_; }
    bool has_index(std::int32_t index) const { return index >= 0 && index < size(); }

    /// The map must have the index.
    WT_Packed_Color operator[](std::int32_t index) const {
        return entries_[static_cast<std::size_t>(index)];
    }

    /// The first of the nearest entries, opacity counted; -1 in an empty map.
    std::int32_t nearest_index(WT_Packed_Color color) const;

    bool same_as(const WT_Color_Map& other) const { return entries_ == other.entries_; }

    /// In a stream before 00.25 the first entry is also processed as the background.
    WT_Result materialize(const WT_Opcode& opcode, WT_Stream_File& file) override;
    WT_Result skip_operand(const WT_Opcode& opcode, WT_Stream_File& file) override;

    /// A map whose size the binary form cannot hold is written in ASCII; one of more than
    /// `kMaxSize` entries is `Not_Supported`.
    WT_Result serialize(WT_Stream_File& file) const override;

    /// Gives the current rendition the entries with `set`, so that its map takes a new number.
    WT_Result sync(WT_Stream_File& file) const override;

    /// The size and the entries alone, as they also stand inside images and pen patterns.
    /// In the binary form the map must have 1 to `kMaxBinarySize` entries. Reading takes a number
    /// from the file once the size is known.
    WT_Result materialize_contents(WT_Stream_File& file, bool binary);
    WT_Result serialize_contents(WT_Stream_File& file, bool binary) const;
    bool has_binary_form() const { return size() >= 1 && size() <= kMaxBinarySize; }
    std::size_t binary_contents_size() const {
        return 1 + sizeof(WT_Packed_Color) * entries_.size();
    }

private:
    WT_Result read_size(WT_Stream_File& file, bool binary);

    std::vector<WT_Packed_Color> entries_;
    std::int32_t serial_ = kCleared;
    std::size_t announced_ = 0;
    WT_Sequence contents_;
    WT_Sequence operand_;
};
