// Outlines of any size filled with bounded memory: the polygon is built for
// the rows to fill and handed to the rasteriser whole when it is small, in
// parts of a bounded number of edges when it is not.
#pragma once

#include <cstddef>
#include <functional>

#include "hostlib/raster/coverage.h"
#include "hostlib/raster/polygon.h"
#include "hostlib/raster/raster_limits.h"

namespace svgf::raster {

struct PartLimits {
    std::size_t edges = kMaxPartEdges;  // edges held at once
    std::size_t cells = kMaxPartCells;  // cells of the rows filled together
};

// Adds the edges of an outline for rows [top, bottom) to a polygon; may be
// called more than once (once for each group of rows) for a huge outline.
using BuildOutline = std::function<void(Polygon& out, int top, int bottom)>;

// Fills the outline `build` makes within `clip`, rows [top, bottom) only,
// using `polygon` and `r` as scratch. Returns the pixels that may have
// changed.
PixelBox FillOutline(const BuildOutline& build, FillRule rule, const PixelBox& clip, int top,
                     int bottom, Polygon& polygon, CoverageRasteriser& r, SpanSink& sink,
                     const PartLimits& limits = {});

}  // namespace svgf::raster
