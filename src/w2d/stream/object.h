#pragma once

#include <cstddef>
#include <cstdint>

#include "w2d/stream/object_ids.h"
#include "w2d/stream/opcodes.h"
#include "w2d/stream/result.h"

class WT_Opcode;
class WT_Stream_File;

/// Anything that is read from or written to a W2D stream: an opcode with its operand.
///
/// A concrete class derives through `WT_Class`, which ties it to its id.
class WT_Object {
public:
    enum class Type : std::int32_t {
        Unknown = 0,
        Attribute = 1,
        Drawable = 2,
        Definition = 3,
        Compression = 4,
        Stream_Structure = 6,
        Option = 7,
        Informational = 8,
    };

#define WT_ENUMERATOR(Name, id, type) Name = (id),
    enum class ID : std::int32_t { WT_OBJECT_CLASSES(WT_ENUMERATOR) };
#undef WT_ENUMERATOR

    /// One more than the greatest id.
    static constexpr std::size_t kIdCount = static_cast<std::size_t>(ID::Attribute_URL) + 1;

    virtual ~WT_Object() = default;

    virtual ID object_id() const = 0;
    Type object_type() const;

    /// Whether the whole operand has been read.
    bool materialized() const {
        return materialized_;
    }

    /// Reads the operand of `opcode`. After `Partial_Read` the same call goes on where it stopped.
    virtual WT_Result materialize(const WT_Opcode& opcode, WT_Stream_File& file) = 0;

    /// Passes over an operand of which nothing has been read. Unless a class knows a cheaper way,
    /// that is reading it.
    virtual WT_Result skip_operand(const WT_Opcode& opcode, WT_Stream_File& file) {
        return materialize(opcode, file);
    }

    /// Hands the object to the file's callback for its class; without one, to `default_process`.
    virtual WT_Result process(WT_Stream_File& file);

    /// Writes the opcode and the operand, in the form that the file's options ask for.
    virtual WT_Result serialize(WT_Stream_File& file) const = 0;

    /// Whether the class has a form at this target version. Where it has none, `serialize` writes
    /// nothing and answers `Not_Applicable`.
    virtual bool has_form_at(int /*version*/) const {
        return true;
    }

    /// Does nothing. A class with a default callback of its own hides this one.
    static WT_Result default_process(WT_Object&, WT_Stream_File&) {
        return WT_Result::Ok;
    }

protected:
    WT_Object() = default;
    WT_Object(const WT_Object&) = default;
    WT_Object& operator=(const WT_Object&) = default;

    /// The last step of every `materialize`.
    WT_Result complete() {
        materialized_ = true;
        return WT_Result::Ok;
    }

private:
    virtual WT_Result process_by_default(WT_Stream_File& file) = 0;

    bool materialized_ = false;
};

/// Gives the class `Self` its id, and its `default_process` as the default callback.
template <class Self, WT_Object::ID kObjectId, class Base = WT_Object>
class WT_Class : public Base {
public:
    static constexpr WT_Object::ID kId = kObjectId;

    using Base::Base;

    WT_Object::ID object_id() const final { return kId; }

private:
    WT_Result process_by_default(WT_Stream_File& file) final {
        return Self::default_process(static_cast<Self&>(*this), file);
    }
};
