// A polygon in device pixels: the non-horizontal edges of closed contours,
// each going down (y0 < y1) with the sign of its original direction, sorted
// by their top so that a band of rows finds its edges without the others.
#pragma once

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "hostlib/raster/figures.h"

namespace svgf::raster {

struct Edge {
    double x0, y0, x1, y1;
    // The line the edge lies on, x = c + y * slope: the rasteriser takes the
    // edge's x at every row boundary from it, so that edges on one line that
    // end in different places cross the rows between their ends alike.
    double c, slope;
    int winding;  // +1 for an edge that went down, -1 for one that went up
};

// A line x = c + y * slope that edges can be put on; not `usable` for lines
// too close to horizontal, whose edges take the line through their own ends.
struct EdgeLine {
    double c = 0, slope = 0;
    bool usable = false;

    // The line through p in direction d.
    static EdgeLine Through(Point p, Point d) {
        if (!(std::fabs(d.y) > 1e-6 * std::fabs(d.x)))
            return {};
        const double slope = d.x / d.y;
        const double c = p.x - p.y * slope;
        if (!std::isfinite(c) || !std::isfinite(slope))
            return {};
        return {c, slope, true};
    }
};

// The first row of the chunk of rows holding row `y`: chunks stand at
// multiples of kChunkRows of the device, whatever the clip box, so that every
// row sees its edges in the same order (and sums the same floats) in every
// band.
int ChunkOf(int y);

// y on the grid of 1/256 pixel that rows of edges stand on (ends beyond
// 1e12 are left as they are: no picture reaches them).
inline double RowOnGrid(double y) {
    // y * 256 rounded to the nearest integer (ties to even) by adding and
    // taking away 1.5 * 2^52, where doubles are whole numbers: what
    // nearbyint gives, without a call into the maths library.
    constexpr double kWhole = 6755399441055744.0;
    if (!(std::fabs(y) < 1e12))
        return y;
#if FLT_EVAL_METHOD == 0
    return ((y * 256 + kWhole) - kWhole) / 256;
#else
    // Wider intermediate values would keep the fraction.
    return std::nearbyint(y * 256) / 256;
#endif
}

class Polygon {
  public:
    static double OnGrid(double y) { return RowOnGrid(y); }
    // Adds the edge from a to b (nothing for a horizontal one). Its ends'
    // rows are put on the grid of 1/256 pixel that the rasteriser counts in.
    void AddLine(Point a, Point b) { AddLine(a, b, EdgeLine{}); }
    // The same on a given line, which should pass through a and b.
    void AddLine(Point a, Point b, const EdgeLine& line) {
        a.y = OnGrid(a.y);
        b.y = OnGrid(b.y);
        if (a.y == b.y)
            return;
        if (edges_.size() >= spillAt_) [[unlikely]]
            spill_();
        int winding = 1;
        if (b.y < a.y) {
            std::swap(a, b);
            winding = -1;
        }
        double c = line.c, slope = line.slope;
        if (!line.usable) {
            slope = (b.x - a.x) / (b.y - a.y);
            c = a.x - a.y * slope;
        }
        edges_.push_back({a.x, a.y, b.x, b.y, c, slope, winding});
    }
    // Adds every figure as a closed contour (a fill's reading of a path).
    void AddFigures(const Figures& figures);
    // Orders the edges; call once, after the last edge and before filling.
    // With rows [top, bottom) only those rows can be filled afterwards:
    // edges wholly outside them go, and the rest are ordered in linear time
    // by the chunk of rows they begin in.
    void Finish();
    void Finish(int top, int bottom);
    void Clear();
    // Keeps room for `n` more edges (at most the spill limit).
    void Reserve(std::size_t n) { edges_.reserve(edges_.size() + std::min(n, spillAt_)); }
    // Once `limit` edges are held, `spill` is called before the next one is
    // added: it takes the edges so far and clears them, so that a huge
    // outline is handed on in parts. SpillAt(SIZE_MAX, {}) ends it.
    void SpillAt(std::size_t limit, std::function<void()> spill) {
        spillAt_ = limit;
        spill_ = std::move(spill);
    }

    const std::vector<Edge>& Edges() const { return edges_; }
    // The box of every edge (empty for none), and the rows that can be filled.
    const Rect& Bounds() const { return bounds_; }
    int Top() const { return top_; }
    int Bottom() const { return bottom_; }
    bool Empty() const { return edges_.empty(); }
    // Bytes held, for the callers that bound what they keep.
    std::size_t Bytes() const { return edges_.capacity() * sizeof(Edge); }

  private:
    void MakeBounds();

    std::vector<Edge> edges_;
    std::vector<Edge> sorted_;
    std::vector<std::uint32_t> counts_, chunks_;
    Rect bounds_;
    int top_ = INT_MIN, bottom_ = INT_MAX;
    std::size_t spillAt_ = SIZE_MAX;
    std::function<void()> spill_;
};

}  // namespace svgf::raster
