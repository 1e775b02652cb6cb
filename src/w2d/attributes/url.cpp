/*
 * Reads and writes the list of links that both URL attributes carry. read_items loops over a stage
 * kept in the object: choose_stage peeks at the next byte, one of three readers takes the item,
 * and Close ends the loop. As the stage outlives a failed call, materialize can be called again
 * and goes on with the same kind of item. Links given in full are entered in the current rendition
 * too, where later references find them.
 */
#include "w2d/attributes/url.h"

#include <algorithm>
#include <utility>

#include "w2d/attributes/attribute_state.h"
#include "w2d/stream/stream_file.h"

namespace {

bool has_indexed_urls(const WT_Stream_File& file) {
    return file.stream_version() >= WT_Version::kIndexedUrls;
}

}  // namespace

WT_Result WT_URL_Base::materialize(const WT_Opcode& opcode, WT_Stream_File& file) {
    serial_ = file.next_serial();
    if (!opcode.is_extended_ascii()) return WT_Result::Wrong_Opcode_Kind;

    WT_TRY(read_items(file));
    WT_TRY(opcode.skip_operand(file));
    // Close stays set until the operand has been passed over, so a repeated call does not look for
    // items again.
    stage_ = Stage::Between_Items;
    return complete();
}

WT_Result WT_URL_Base::read_items(WT_Stream_File& file) {
    while (true) {
        switch (stage_) {
            case Stage::Between_Items: WT_TRY(choose_stage(file)); break;
            case Stage::Full_Item: WT_TRY(read_full_item(file)); break;
            case Stage::Reference: WT_TRY(read_reference(file)); break;
            case Stage::Lone_Address: WT_TRY(read_lone_address(file)); break;
            case Stage::Close: return WT_Result::Ok;
        }
    }
}

WT_Result WT_URL_Base::choose_stage(WT_Stream_File& file) {
    std::uint8_t next = 0;
    WT_TRY(file.peek_past_white_space(next));
    // In an indexed stream ( opens a full item, an apostrophe a lone address and any other byte a
    // reference; in an older one all but ) begins an address.
    if (next == ')') {
        stage_ = Stage::Close;
    } else if (next == '\'' || !has_indexed_urls(file)) {
        stage_ = Stage::Lone_Address;
    } else if (next == '(') {
        file.skip(1);
        stage_ = Stage::Full_Item;
    } else {
        stage_ = Stage::Reference;
    }
    return WT_Result::Ok;
}

WT_Result WT_URL_Base::read_full_item(WT_Stream_File& file) {
    WT_TRY(fields_.run(
        [&] { return file.read_ascii_integer(index_); }, [&] { return address_.materialize(file); },
        [&] { return friendly_name_.materialize(file); }, [&] { return file.expect_byte(')'); }));

    const WT_URL_Item item(index_, std::exchange(address_, {}), std::exchange(friendly_name_, {}));
    items_.add(item);
    file.current_attribute_state().url_list().add(item);
    stage_ = Stage::Between_Items;
    return WT_Result::Ok;
}

WT_Result WT_URL_Base::read_reference(WT_Stream_File& file) {
    WT_TRY(file.read_ascii_integer(index_));
    // After a full item with index 3, a bare 3 adds the same link again under index -1.
    if (const WT_URL_Item* known = file.current_attribute_state().url_list().find(index_)) {
        items_.add(WT_URL_Item(WT_URL_Item::kNoIndex, *known));
    }
    stage_ = Stage::Between_Items;
    return WT_Result::Ok;
}

WT_Result WT_URL_Base::read_lone_address(WT_Stream_File& file) {
    WT_Text_String address;
    WT_TRY(address.materialize(file));

    // Where links have indexes, an address without one makes no link.
    if (!has_indexed_urls(file)) {
        items_.remove_all();
        items_.add(WT_URL_Item(0, std::move(address)));
    }
    stage_ = Stage::Close;
    return WT_Result::Ok;
}

WT_Result WT_URL_Base::skip_operand(const WT_Opcode& opcode, WT_Stream_File& file) {
    return opcode.skip_ascii_operand(file);
}

WT_Result WT_URL_Base::write(std::string_view token, WT_Stream_File& file) const {
    const auto writable = [](const WT_URL_Item& item) {
        return item.address().is_writable() && item.friendly_name().is_writable();
    };
    // Checked for the whole list first, so a refusal leaves nothing half written.
    if (!std::ranges::all_of(items_, writable)) return WT_Result::Not_Supported;
    WT_TRY(file.write_preamble());
    // May write an attribute of its own, so it has to come before the token opens this one.
    WT_TRY(file.sync(RenditionBit::Code_Page));

    WT_TRY(file.write_ascii(WT_Line_Break::Plain, token));
    if (!items_.is_empty()) {
        WT_TRY(file.write(" "));
        WT_TRY(items_.serialize(file));
    }
    return file.write(")");
}

void WT_Attribute_URL::reset() {
    // The serial stays as it was, so same_as still tells a reset object that was read from a new
    // one.
    url_list().remove_all();
    attribute_.reset();
}
