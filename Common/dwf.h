#pragma once

#include <cstddef>
#include <optional>

#include "Common/package_pages.h"
#include "dwffilter/raster_kernel.h"
#include "dwffilter/vector_drawing.h"
#include "w2d/stream/result.h"

/// Where the stream of one load comes from, and how far it has been read.
struct DwfLoadContext {
    HostFile file = kNoFile;

    /// With a package, the stream is one of its pages instead of the file.
    std::optional<DwfResourceList> package;
    std::size_t readPosition = 0;
};

/// Reads the stream into the drawing, on a new layer "Layer" until the stream names one, and fits
/// the drawing to the stream's paper.
///
/// A stream that ends or breaks after some lines or polygons counts as loaded. After a failure the
/// drawing keeps what was read.
HostResult dwfLoadStream(DwfLoadContext& context, HostFile file, VectorHandle& drawing,
                         ImageDecoder decodeImage);

HostResult dwfMapResult(WT_Result result);
