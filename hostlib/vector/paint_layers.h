// Drawing a list of prepared items in one band: each paint group open in the
// band is a layer, painted at the group's opacity, through its mask, with
// its blend mode and its filter, once its last member in a row is drawn.
#pragma once

#include <cairo.h>

#include <mutex>
#include <vector>

#include "hostlib/vector/drawing.h"
#include "hostlib/vector/geometry.h"
#include "hostlib/vector/paint_preparation.h"

namespace svgf::vk {

// What every layer of one band's paint needs to reach.
struct PaintJob {
    const Drawing& d;
    const Affine& view;
    const Preparer& prep;
    Box area;           // the paint area in device pixels
    std::mutex* heavy;  // shared by the bands, null for a single paint
    int maskDepth = 0;  // masks being drawn inside masks
};

// The context settings every paint starts from.
void SetUpContext(cairo_t* cr);

// Draws the items of `items` that reach the device box `reach`.
void DrawItemList(cairo_t* cr, PaintJob& job, const std::vector<Item>& items, const Box& reach);

}  // namespace svgf::vk
