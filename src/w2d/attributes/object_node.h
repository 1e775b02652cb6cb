#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "w2d/attributes/label.h"
#include "w2d/attributes/label_list.h"

/// The object of the model that the drawables which follow belong to.
class WT_Object_Node final
    : public WT_Attribute_Class<WT_Object_Node, WT_Object::ID::Object_Node, WT_Label> {
public:
    using WT_Attribute_Class::WT_Attribute_Class;

    std::int32_t node_num() const { return number(); }
    const WT_Text_String& node_name() const { return name(); }

    WT_Result materialize(const WT_Opcode& opcode, WT_Stream_File& file) override;

    /// Writes nothing before 06.00, and succeeds. A node object that is given one value after
    /// another writes each as a step from the last; so one thread at a time may write it.
    WT_Result serialize(WT_Stream_File& file) const override;

    /// Makes the node current and adds it to the file's list.
    static WT_Result default_process(WT_Object_Node& node, WT_Stream_File& file);

private:
    /// The number last written. It stays with its object, whatever is copied from or into that.
    struct Previous {
        Previous() = default;
        Previous(const Previous&) {}
        Previous& operator=(const Previous&) { return *this; }

        std::int32_t number = -1;
    };

    WT_Result read_short_form(const WT_Opcode& opcode, WT_Stream_File& file);
    WT_Result write_short_form(WT_Stream_File& file) const;

    mutable Previous previous_;
};

class WT_Object_Node_List final
    : public WT_Class<WT_Object_Node_List, WT_Object::ID::Object_Node_List,
                      WT_Label_List<WT_Object_Node>> {
public:
    /// Gives the list's own copy.
    const WT_Object_Node& add(const WT_Object_Node& node);

    /// The latest node with that name; null when there is none or the name is empty.
    const WT_Object_Node* find(const WT_Text_String& name) const;
    using WT_Label_List::find;

private:
    /// Only groups search by name, so nodes enter this index at the next search.
    mutable std::map<WT_Text_String, const WT_Object_Node*> by_name_;
    mutable std::vector<const WT_Object_Node*> not_yet_indexed_;
};
