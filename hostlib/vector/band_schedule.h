// How a paint is cut into bands: the estimated work of each row, rows cut
// into bands of about equal work, bands cut to what one Cairo surface takes,
// and how many bands pay for this paint on this machine now.
#pragma once

#include <vector>

#include "hostlib/vector/geometry.h"
#include "hostlib/vector/paint_preparation.h"

namespace svgf::vk {

// Rows [y0, y1) of the columns [x0, x1): one Cairo surface's worth.
struct Band {
    int y0, y1;
    int x0 = 0, x1 = 0;
};

// The estimated work of painting rows [y0, y1), row by row. An item's work is
// taken as its box's area within `area` plus a fixed share for its set-up,
// spread evenly over its rows.
std::vector<double> RowCosts(const std::vector<Item>& items, const Box& area, int y0, int y1);

// Rows [y0, y1) of estimated work `cost` (one entry a row) cut into `n`
// bands of about equal work.
std::vector<Band> SplitRows(const std::vector<double>& cost, int y0, int y1, unsigned n);

// Bands taller than one surface cut into pieces that Cairo can take.
std::vector<Band> FitSurfaces(std::vector<Band> bands);

// Counts this paint among the paints running now in this process while it
// lives (see BandCount).
class PaintInFlight {
  public:
    PaintInFlight();
    ~PaintInFlight();
    PaintInFlight(const PaintInFlight&) = delete;
    PaintInFlight& operator=(const PaintInFlight&) = delete;
};

// `requested` bands, or for 0 as many as pay: one per kWorkPerBand of
// estimated work, at most kMaxAutoBands, and at most this paint's share of
// the cores.
unsigned BandCount(unsigned requested, int rows, const std::vector<double>& cost);

}  // namespace svgf::vk
