// Where the painter's colours come from on a Cairo context: plain colours,
// the tiles of the six hatches and the gradients of full paints; and the
// stroke of the current path with a stroke's pen.
#pragma once

#include <cairo.h>

#include <cstdint>

#include "hostlib/vector/cairo_handles.h"
#include "hostlib/vector/device_maps.h"
#include "hostlib/vector/paint_styles.h"
#include "hostlib/vector/pattern_tiles.h"

namespace svgf::vk {

// The 8 by 8 tile of a hatch: opaque brush-coloured lines, transparent between.
CairoPattern HatchPattern(std::int32_t hatch, const Rgb& c);

// A gradient of a full paint as a Cairo pattern, placed by `m` (drawing
// units to device pixels); null when its space collapses.
CairoPattern GradientPattern(const VkPaintSource& s, const Affine& m);

// Sets a full paint's source; false when it paints nothing. A pattern's
// tile comes from `tiles`.
bool SetStoredSource(cairo_t* cr, const VkPaintSource& s, const Affine& m,
                     const TileMap* tiles = nullptr);

// Sets the fill source; hatch tiles are aligned to the whole bitmap's pixels
// because the user space of a band is the bitmap's device space.
bool SetFillSource(cairo_t* cr, const FillSpec& f, const Affine& m, const TileMap* tiles = nullptr);

// Strokes (and clears) the current path.
void StrokeCurrentPath(cairo_t* cr, const StrokeSpec& s, const Affine& m,
                       const TileMap* tiles = nullptr);

}  // namespace svgf::vk
