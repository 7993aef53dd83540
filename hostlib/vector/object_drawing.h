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
// paints, and the lock that lets one band at a time rasterise a huge outline.
struct BandScope {
    Box keep;
    std::mutex* heavy = nullptr;
    const TileMap* tiles = nullptr;  // the tiles of pattern paints
};

// Draws one object; `r` is its unpacked record, `m` its map into device pixels.
void DrawObject(cairo_t* cr, const Drawing& d, const StoredObject& o, const RecordBuffer& r,
                const Affine& m, const BandScope& scope);

}  // namespace svgf::vk
