#pragma once

// The attributes that drawables sync before they are written.

#include "w2d/attributes/rendition_bits.h"
#include "w2d/stream/result.h"

class WT_Stream_File;

/// Where a drawable belongs and whether it shows; these matter to every one.
inline constexpr RenditionBit kPlacementAttributes =
    RenditionBit::Visibility | RenditionBit::URL | RenditionBit::Layer | RenditionBit::Viewport |
    RenditionBit::BlockRef | RenditionBit::Object_Node;

/// How a line is drawn, but for its colour.
inline constexpr RenditionBit kLineAttributes =
    RenditionBit::Line_Weight | RenditionBit::Line_Style | RenditionBit::Line_Pattern |
    RenditionBit::Dash_Pattern | RenditionBit::Fill_Pattern | RenditionBit::Merge_Control |
    RenditionBit::Pen_Pattern;

/// How an area is filled, but for its colour.
inline constexpr RenditionBit kAreaAttributes =
    RenditionBit::Fill_Pattern | RenditionBit::Merge_Control | RenditionBit::User_Fill_Pattern |
    RenditionBit::User_Hatch_Pattern | RenditionBit::Contrast_Color;

enum class WT_Shape_Fill { Outline, Filled };

/// Syncs `mask`, and leaves the stream's fill as a shape needs it whose opcode means one thing
/// filled and another in outline. Changes the desired fill where that takes it.
WT_Result sync_for_shape(WT_Stream_File& file, WT_Shape_Fill fill, RenditionBit mask);
