#pragma once

#include "w2d/drawables/point_set_drawable.h"

/// The positions at which the current macro is drawn. Streams from 06.01 on have one class for
/// them and older streams another, with the same forms.
class WT_Macro_Draw_Base : public WT_Point_Set_Drawable {
public:
    using WT_Point_Set_Drawable::WT_Point_Set_Drawable;

    WT_Result materialize(const WT_Opcode& opcode, WT_Stream_File& file) final;
    WT_Result dump(WT_Stream_File& file) const final;

    /// Appends the other's positions.
    bool merge(const WT_Drawable& other) final;
};

class WT_Macro_Draw final
    : public WT_Class<WT_Macro_Draw, WT_Object::ID::Macro_Draw, WT_Macro_Draw_Base> {
public:
    using WT_Class::WT_Class;

    /// `Not_Applicable` before 06.01.
    WT_Result serialize(WT_Stream_File& file) const override;
    bool has_form_at(int version) const override;
    WT_Result delay(WT_Stream_File& file) const override { return delay_copy(*this, file); }
};

class WT_Legacy_Macro_Draw final
    : public WT_Class<WT_Legacy_Macro_Draw, WT_Object::ID::Legacy_Macro_Draw, WT_Macro_Draw_Base> {
public:
    using WT_Class::WT_Class;

    /// `Not_Applicable` from 06.01 on.
    WT_Result serialize(WT_Stream_File& file) const override;
    bool has_form_at(int version) const override;
    WT_Result delay(WT_Stream_File& file) const override { return delay_copy(*this, file); }
};
