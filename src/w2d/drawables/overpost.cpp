/*
 * Reads and writes an overpost group: a mode word, two switch words and a nested list of objects.
 * The words are matched against name tables whose positions equal the stored values. The base
 * class reads the items, and accept processes each one at once, so its effects on the file's state
 * reach the items after it.
 */
#include "w2d/drawables/overpost.h"

#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "w2d/attributes/name_table.h"
#include "w2d/stream/stream_file.h"

namespace {

constexpr std::size_t kMaxWordBytes = 256;

// Each name stands at the place of its value.
constexpr std::array<std::string_view, 3> kModeNames{"All", "AllFit", "FirstFit"};
constexpr std::array<std::string_view, 2> kSwitchNames{"False", "True"};

// An unknown word leaves place empty, so value keeps what it had and the read still succeeds.
// "FirstFit" gives place 2, which becomes Accept_Mode::FirstFit; for the switches, 0 and 1 become
// false and true.
template <class Value>
WT_Result read_word(WT_Stream_File& file, std::span<const std::string_view> names, Value& value) {
    std::optional<std::int32_t> place;
    WT_TRY(WT_Name_Table(names).read(file, place, kMaxWordBytes));
    if (place) value = static_cast<Value>(*place);
    return WT_Result::Ok;
}

}  // namespace

WT_Result WT_Overpost::materialize(const WT_Opcode& opcode, WT_Stream_File& file) {
    if (!opcode.is_extended_ascii()) return WT_Result::Wrong_Opcode_Kind;

    WT_TRY(operand_.run([&] { return read_word(file, kModeNames, accept_mode_); },
                        [&] { return read_word(file, kSwitchNames, switch_a_); },
                        [&] { return read_word(file, kSwitchNames, switch_b_); },
                        [&] { return file.skip_white_space(); },
                        [&] { return materialize_items(opcode, file); },
                        [&] { return opcode.expect_close(file); }));
    return complete();
}

WT_Result WT_Overpost::serialize(WT_Stream_File& file) const {
    WT_TRY(check_writable(file));
    const auto mode = static_cast<std::size_t>(accept_mode_);
    // The mode indexes kModeNames below. A negative value turns into a huge size_t, so this one
    // test covers both ends.
    if (mode >= kModeNames.size()) return WT_Result::Not_Supported;

    WT_TRY(file.sync(RenditionBit::All));
    // A drawable still held back would otherwise be written inside the group.
    WT_TRY(file.dump_delayed_drawable());
    WT_TRY(file.write_ascii(WT_Line_Break::Plain, EXAO_OVERPOST, ' ', kModeNames[mode], ' ',
                            kSwitchNames[switch_a_], ' ', kSwitchNames[switch_b_], ' '));
    WT_TRY(serialize_items(file));
    return file.write(")");
}
