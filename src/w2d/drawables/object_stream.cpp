/*
 * Holds, reads and writes the nested objects of a container such as a macro definition. Reading is
 * a state machine: stage_, item_opcode_ and item_ keep the position, so a call that ran out of
 * input can be repeated. Each finished item goes through accept and then add. Writers call
 * check_writable before their first byte and serialize_items after their own operands.
 */
#include "w2d/drawables/object_stream.h"

#include <algorithm>

#include "w2d/attributes/attribute_state.h"
#include "w2d/stream/stream_file.h"

// The inner height is taken once, at this moment, so an inner stream should be filled before it is
// added. Adding one of height 3 raises this one to at least 4.
void WT_Object_Stream::add(std::unique_ptr<WT_Object> object) {
    items_.push_back(std::move(object));
    if (const auto* inner = dynamic_cast<const WT_Object_Stream*>(items_.back().get())) {
        height_ = std::max(height_, inner->height_ + 1);
    }
}

WT_Result WT_Object_Stream::materialize_items(const WT_Opcode& opcode, WT_Stream_File& file) {
    const bool ascii = opcode.is_extended_ascii();
    const std::uint8_t close = ascii ? ')' : '}';
    std::uint8_t next = 0;

    if (stage_ == Stage::Open) {
        WT_TRY(file.peek_byte(next));
        // The operand ended without a list. The closing byte is only peeked at, and stays for the
        // caller's expect_close.
        if (next == close) return WT_Result::Ok;
        WT_TRY(file.expect_byte(ascii ? '(' : '{'));
        if (ascii) file.set_paren_depth(file.paren_depth() + 1);
        stage_ = Stage::Close_Or_Item;
    }
    while (true) {
        if (stage_ == Stage::Close_Or_Item) {
            WT_TRY(file.peek_past_white_space(next));
            if (next == close) break;
            // Recorded before the opcode is read, so a resumed call continues that opcode and does
            // not test its bytes for a closing one.
            stage_ = Stage::Item_Opcode;
        }
        WT_TRY(read_item(file));
    }
    file.skip(1);
    if (ascii) file.set_paren_depth(file.paren_depth() - 1);
    stage_ = Stage::Open;
    return WT_Result::Ok;
}

WT_Result WT_Object_Stream::read_item(WT_Stream_File& file) {
    if (stage_ == Stage::Item_Opcode) {
        WT_TRY(item_opcode_.read_next(file, false));
        const WT_Result made = item_opcode_.create_object(file.current_attribute_state(), item_);
        // Running out of memory says nothing about the data, so it keeps its own result; other
        // failures here mean a bad item.
        if (made == WT_Result::Out_Of_Memory) return made;
        if (made != WT_Result::Ok) return WT_Result::Corrupt_Data;
        stage_ = Stage::Item_Operand;
    }
    // The outermost stream has level 1, so one at level 64 may still be read, but an object stream
    // inside it is refused. This bounds the recursion through materialize.
    if (auto* inner = dynamic_cast<WT_Object_Stream*>(item_.get())) {
        if (nesting_ == kMaxNesting) return WT_Result::Corrupt_Data;
        inner->nesting_ = nesting_ + 1;
    }
    WT_TRY(item_->materialize(item_opcode_, file));

    std::unique_ptr<WT_Object> item = std::move(item_);
    stage_ = Stage::Close_Or_Item;

    // A compression marker only says how the bytes after it are to be read.
    if (item->object_type() == Type::Compression) return item->process(file);
    WT_TRY(accept(*item, file));
    add(std::move(item));
    return WT_Result::Ok;
}

bool WT_Object_Stream::has_form_at(int version) const {
    return version >= WT_Version::kMacros && std::ranges::all_of(items_, [&](const auto& item) {
               return item->has_form_at(version);
           });
}

WT_Result WT_Object_Stream::check_writable(const WT_Stream_File& file) const {
    const int version = file.target_version();
    // Height is compared first because has_form_at recurses through the items; the limit keeps
    // that recursion bounded.
    if (version < WT_Version::kMacros) return WT_Result::Not_Applicable;
    // Before the items, which are asked in turn down to the innermost.
    if (height_ > kMaxNesting) return WT_Result::Not_Supported;
    return has_form_at(version) ? WT_Result::Ok : WT_Result::Not_Applicable;
}

WT_Result WT_Object_Stream::serialize_items(WT_Stream_File& file) const {
    if (items_.empty()) return WT_Result::Ok;

    // With merging on, a drawable could still be held back when the closing parenthesis is
    // written.
    const WT_Scoped_Setting unmerged(file.options().merge_drawables, false);
    WT_TRY(file.write("("));
    for (const auto& item : items_) {
        WT_TRY(item->serialize(file));
        // The shapes after it must know which fill a reader has by then.
        if (const auto* fill = dynamic_cast<const WT_Fill*>(item.get())) {
            file.current_attribute_state().fill() = file.desired_attribute_state().fill() = *fill;
        }
    }
    return file.write(")");
}
