// Drawing one object of a drawing on a Cairo context: shapes filled and
// stroked with their paint, points, rasters and text.
#pragma once

#include <cairo.h>

#include <mutex>

#include "hostlib/vector/drawing.h"
#include "hostlib/vector/geometry.h"
#include "hostlib/vector/pattern_tiles.h"

namespace svgf::vk {

// What a band shares with the others while it draws: the device pixels it
// paints, the lock that lets one band at a time rasterise a huge outline, and
// the buffers of its solid fills and strokes.
struct RasterScratch;
struct BandScope {
    Box keep;
    std::mutex* heavy = nullptr;
    // The band's rasteriser buffers; null draws every outline through Cairo.
    RasterScratch* scratch = nullptr;
    // The whole paint's area: outlines are flattened for it alike in every
    // band, so that bands paint what one band paints.
    Box area;
    const TileMap* tiles = nullptr;  // the tiles of pattern paints
};

// Draws one object; `r` is its unpacked record, `m` its map into device pixels.
void DrawObject(cairo_t* cr, const Drawing& d, const StoredObject& o, const RecordBuffer& r,
                const Affine& m, const BandScope& scope);

}  // namespace svgf::vk
