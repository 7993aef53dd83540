// A polygon in device pixels: the non-horizontal edges of closed contours,
// each going down (y0 < y1) with the sign of its original direction, sorted
// by their top so that a band of rows finds its edges without the others.
#pragma once

#include <cstddef>
#include <vector>

#include "hostlib/raster/figures.h"

namespace svgf::raster {

struct Edge {
    double x0, y0, x1, y1;
    int winding;  // +1 for an edge that went down, -1 for one that went up
};

class Polygon {
  public:
    // Adds the edge from a to b (nothing for a horizontal one).
    void AddLine(Point a, Point b);
    // Adds every figure as a closed contour (a fill's reading of a path).
    void AddFigures(const Figures& figures);
    // Sorts the edges; call once, after the last edge and before filling.
    void Finish();
    void Clear();

    const std::vector<Edge>& Edges() const { return edges_; }
    // The box of every edge (empty for none).
    const Rect& Bounds() const { return bounds_; }
    bool Empty() const { return edges_.empty(); }
    // Bytes held, for the callers that bound what they keep.
    std::size_t Bytes() const { return edges_.capacity() * sizeof(Edge); }

  private:
    std::vector<Edge> edges_;
    Rect bounds_;
};

}  // namespace svgf::raster
