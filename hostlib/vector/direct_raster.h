// Solid fills and strokes written straight into the pixels of an image
// surface by the coverage rasteriser, where a context's state allows it: an
// image target in a 32-bit format, the OVER operator, a translation for a
// matrix and a clip of one rectangle. Everything else stays with Cairo.
#pragma once

#include <cairo.h>

#include "hostlib/raster/coverage.h"
#include "hostlib/raster/figures.h"
#include "hostlib/raster/parts.h"
#include "hostlib/raster/polygon.h"
#include "hostlib/raster/solid.h"
#include "hostlib/raster/stroker.h"
#include "hostlib/vector/geometry.h"
#include "hostlib/vector/paint_styles.h"

namespace svgf::vk {

// The rasteriser's buffers, kept by a band from one object to the next.
struct RasterScratch {
    raster::Figures figures;
    raster::Polygon polygon;
    raster::CoverageRasteriser coverage;
};

// Where a context's drawing lands when it can be written directly: its
// pixels (device x and y are the context's user space) and its clip.
struct DirectTarget {
    cairo_surface_t* surface = nullptr;
    raster::PixelTarget pixels;
    raster::PixelBox clip;
};

// Whether `cr` draws into pixels that can be written directly; fills `out`.
bool FindDirectTarget(cairo_t* cr, DirectTarget& out);

// The colour of a fill or a stroke when it is one solid colour.
bool SolidFill(const FillSpec& f, raster::SolidColour& out);
bool SolidStroke(const StrokeSpec& s, raster::SolidColour& out);

raster::StrokeStyle RasterStroke(const StrokeSpec& s);

// Feeds figures under a map into a flattener.
struct FlattenSink {
    const Affine& map;
    raster::Flattener& out;

    static raster::Point At(const Affine& m, Pt p) {
        const Pt q = m.Apply(p);
        return {q.x, q.y};
    }
    void Move(Pt p) { out.MoveTo(At(map, p)); }
    void Line(Pt p) { out.LineTo(At(map, p)); }
    void Curve(Pt a, Pt b, Pt c) { out.CurveTo(At(map, a), At(map, b), At(map, c)); }
    void Close() { out.Close(); }
};

// Fills the outline `build` makes into the target in one colour, rows
// [top, bottom) only (a huge outline in parts, with bounded memory).
void FillDirect(const DirectTarget& target, RasterScratch& scratch, raster::FillRule rule,
                raster::SolidColour colour, int top, int bottom, const raster::BuildOutline& build);

// A device box grown by `margin`, as the rasteriser's focus.
raster::Rect FocusOf(const Box& area, double margin);

}  // namespace svgf::vk
