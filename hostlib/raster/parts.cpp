#include "hostlib/raster/parts.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace svgf::raster {

PixelBox FillOutline(const BuildOutline& build, FillRule rule, const PixelBox& clip, int top,
                     int bottom, Polygon& polygon, CoverageRasteriser& r, SpanSink& sink,
                     const PartLimits& limits) {
    PixelBox rows = clip;
    rows.y0 = std::max(rows.y0, top);
    rows.y1 = std::min(rows.y1, bottom);
    if (rows.Empty())
        return {};
    // Rows filled together once the outline spills: as many as the cells
    // allow, at least one.
    const std::size_t perRow = static_cast<std::size_t>(rows.x1 - rows.x0) + 2;
    const int window = static_cast<int>(std::clamp<std::size_t>(
        limits.cells / perRow, 1, static_cast<std::size_t>(rows.y1 - rows.y0)));
    PixelBox part = rows;
    part.y1 = std::min(rows.y1, rows.y0 + window);
    bool spilled = false;
    auto spill = [&] {
        if (!spilled) {
            spilled = true;
            r.Begin(part);
        }
        polygon.Finish(part.y0, part.y1);
        r.Add(polygon);
        polygon.Clear();
    };
    polygon.Clear();
    polygon.SpillAt(std::max<std::size_t>(limits.edges, 1), spill);
    build(polygon, top, bottom);
    if (!spilled) {
        polygon.SpillAt(SIZE_MAX, {});
        polygon.Finish(top, bottom);
        const Rect b = polygon.Bounds();
        r.Fill(polygon, rule, clip, sink);
        if (polygon.Empty() || b.Empty())
            return {};
        // Only the rows and columns the polygon reached changed.
        // Held inside the rows before they become integers: the bounds may lie
        // anywhere in the rasteriser's range.
        auto within = [](double v, int lo, int hi) {
            return static_cast<int>(
                std::clamp(v, static_cast<double>(lo), static_cast<double>(hi)));
        };
        return {
            within(std::floor(b.x0), rows.x0, rows.x1), within(std::floor(b.y0), rows.y0, rows.y1),
            within(std::ceil(b.x1), rows.x0, rows.x1), within(std::ceil(b.y1), rows.y0, rows.y1)};
    }
    // The first group of rows took every part of the first pass; each further
    // group builds the outline again for its own rows.
    for (;;) {
        spill();
        r.End(rule, sink);
        if (part.y1 >= rows.y1)
            break;
        part.y0 = part.y1;
        part.y1 = std::min(rows.y1, part.y0 + window);
        r.Begin(part);
        build(polygon, part.y0, part.y1);
    }
    polygon.SpillAt(SIZE_MAX, {});
    polygon.Clear();
    return rows;
}

}  // namespace svgf::raster
