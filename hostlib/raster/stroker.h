// Strokes of flattened figures as polygons for the non-zero rule: each
// figure's two offset sides with their joins and its caps (or, closed, two
// rings), dashes cut from the figures first.
#pragma once

#include <cmath>
#include <vector>

#include "hostlib/raster/figures.h"
#include "hostlib/raster/polygon.h"

namespace svgf::raster {

enum class Cap { kButt, kRound, kSquare };
enum class Join { kMiter, kRound, kBevel };

struct StrokeStyle {
    double width = 1;
    Cap cap = Cap::kButt;
    Join join = Join::kMiter;
    double miterLimit = 10;
    // Lengths of dashes and gaps in turn, and where along them the figure
    // starts; empty for a solid stroke. An odd count repeats once more.
    std::vector<double> dashes;
    double dashOffset = 0;
};

// Adds the outline of the stroke of `figures` to `out`, curves of joins and
// caps flattened to within `tolerance` pixels. Nothing for a stroke whose
// width is not a positive finite number. Only rows [top, bottom) are to be
// filled: segments whose stroke cannot reach them are left out.
void StrokeFigures(const Figures& figures, const StrokeStyle& style, double tolerance, Polygon& out,
                   double top = -HUGE_VAL, double bottom = HUGE_VAL);

}  // namespace svgf::raster
