// Painting the effects of paint groups: where a filtered group's layer lies
// in device pixels, how far its pixels depend on their neighbours, running
// its filter on the layer, and turning a mask's layer into coverage.
#pragma once

#include <cairo.h>

#include <optional>
#include <vector>

#include "hostlib/vector/geometry.h"
#include "hostlib/vector/paint_store.h"

namespace svgf::vk {

// A filtered group's layer, fixed once per paint.
struct FilterPlan {
    Box region;            // the filter region in device pixels; empty draws nothing
    Affine toDevice;       // the filter's user space to device pixels
    Box members;           // the members' device box, for values in box units
    double margin = 0;     // pixels an output pixel reads around it; infinite for a tile
    bool planned = false;  // the group has a filter
};

// The plan of `effects` (which has a filter) given the drawing's view and
// the device box of the group's members.
FilterPlan PlanFilter(const StoredEffects& effects, const Affine& view, const Box& members);

// The device pixels a filtered layer takes for a band reaching `reach`:
// the region, cut to the band grown by the margin (the whole region when the
// margin is infinite or too large), in whole pixels; empty when nothing.
Box FilterLayerBox(const FilterPlan& plan, const Box& reach, const Box& area);

// Replaces the pixels of `layer` (ARGB32, the device box `box`) with the
// filter's result. `images` holds, by primitive, what an feImage draws (a
// surface of the layer's size), null for none.
void RunFilterOnLayer(const StoredEffects& effects, const FilterPlan& plan,
                      const std::vector<cairo_surface_t*>& images, cairo_surface_t* layer,
                      const Box& box);

// Makes an ARGB32 surface a mask's coverage: its alpha becomes the
// luminance of its colour (in linearRGB when asked) times its alpha, or its
// alpha alone, times `factor`.
void MaskCoverage(cairo_surface_t* surface, bool luminance, bool linearRgb, double factor);

// Where primitive `index` (an feImage) places what it draws, as a map of
// device pixels: an element moved to the top left of its subregion, as
// browsers place it; a picture (whose members' device box is `picture`)
// fitted into the subregion (a map of zero scale when there is nothing to
// fit).
Affine FilterImagePlacement(const StoredEffects& effects, const FilterPlan& plan, std::size_t index,
                            const Box& picture);

// The inverse of `m` (the identity for a map that has none).
Affine Inverted(const Affine& m);

// The map of device pixels that moves a mask's content drawn in user space
// `toDevice`, its values fractions of the box, onto the masked members'
// device box `members`; none for an empty box.
std::optional<Affine> ContentOnBox(const Affine& toDevice, const Box& members);

// Cairo's operator for blend mode 0 (normal) ... 15 (luminosity).
cairo_operator_t BlendOperator(std::int32_t mode);

}  // namespace svgf::vk
