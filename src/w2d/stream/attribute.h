#pragma once

#include "w2d/stream/object.h"

/// A piece of drawing state, of which each rendition holds one value.
///
/// A concrete attribute derives through `WT_Attribute_Class`. Its `serialize` begins with
/// `WT_Stream_File::write_preamble`.
class WT_Attribute : public WT_Object {
public:
    /// Unless the file's current rendition has this value already, gives it the value and writes
    /// it.
    virtual WT_Result sync(WT_Stream_File& file) const;

    /// Copies the attribute into the file's current rendition.
    static WT_Result default_process(WT_Attribute& attribute, WT_Stream_File& file);

    /// Attributes of different classes are unequal.
    friend bool operator==(const WT_Attribute& left, const WT_Attribute& right) {
        return left.object_id() == right.object_id() && left.equals_own_kind(right);
    }

private:
    virtual bool equals_own_kind(const WT_Attribute& other) const = 0;
    virtual void assign_own_kind(const WT_Attribute& other) = 0;
};

/// `WT_Class` for an attribute, which must be assignable and have `bool same_as(const Self&)
/// const`.
template <class Self, WT_Object::ID kObjectId, class Base = WT_Attribute>
class WT_Attribute_Class : public WT_Class<Self, kObjectId, Base> {
public:
    using WT_Class<Self, kObjectId, Base>::WT_Class;

private:
    bool equals_own_kind(const WT_Attribute& other) const final {
        return static_cast<const Self&>(*this).same_as(static_cast<const Self&>(other));
    }

    void assign_own_kind(const WT_Attribute& other) final {
        static_cast<Self&>(*this) = static_cast<const Self&>(other);
    }
};
