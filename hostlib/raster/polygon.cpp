/*
 * Turns figures into directed edges, then puts the edges in order and measures their box. Edges
 * gather through AddLine, one of the Finish overloads sorts them and sets the bounds and row
 * range, and Clear readies the polygon for the next outline.
 */
#include "hostlib/raster/polygon.h"

#include <algorithm>
#include <cmath>

#include "hostlib/raster/raster_limits.h"

namespace svgf::raster {

// Rounds down for negative rows too, where % leaves a negative remainder: 37 gives 32, and -1
// gives -16 rather than 0.
int ChunkOf(int y) {
    const int r = y % kChunkRows;
    return r < 0 ? y - r - kChunkRows : y - r;
}

void Polygon::AddFigures(const Figures& figures) {
    if (!figures.valid)
        return;
    Reserve(figures.points.size() + figures.figures.size());
    for (const Figure& f : figures.figures) {
        if (f.count < 2)
            continue;
        const Point* p = figures.points.data() + f.start;
        for (std::uint32_t i = 1; i < f.count; ++i)
            AddLine(p[i - 1], p[i]);
        // Closes the contour even when the figure is open; if the ends already meet, AddLine drops
        // this edge as horizontal.
        AddLine(p[f.count - 1], p[0]);
    }
}

void Polygon::MakeBounds() {
    if (edges_.empty()) {
        bounds_ = Rect{};
        return;
    }
    double x0 = edges_[0].x0, x1 = x0, y0 = edges_[0].y0, y1 = edges_[0].y1;
    for (const Edge& e : edges_) {
        x0 = std::min(x0, std::min(e.x0, e.x1));
        x1 = std::max(x1, std::max(e.x0, e.x1));
        y0 = std::min(y0, e.y0);
        y1 = std::max(y1, e.y1);
    }
    bounds_ = {x0, y0, x1, y1};
}

void Polygon::Finish() {
    top_ = INT_MIN;
    bottom_ = INT_MAX;
    MakeBounds();
    std::stable_sort(edges_.begin(), edges_.end(),
                     [](const Edge& a, const Edge& b) { return a.y0 < b.y0; });
}

void Polygon::Finish(int top, int bottom) {
    top_ = top;
    bottom_ = std::max(top, bottom);
    // A counting sort by chunk of rows: the rasteriser takes the edges of a
    // chunk when it reaches it, in the order they stand here, and every edge
    // that begins above the rows stands first. Edges wholly outside the rows
    // go.
    const int first = ChunkOf(top_);
    // One slot per chunk plus slot 0 for edges that begin above top: rows [20, 50) give (48 - 16)
    // / 16 + 2 = 4.
    const std::size_t n = static_cast<std::size_t>((ChunkOf(bottom_) - first) / kChunkRows) + 2;
    constexpr std::uint32_t kGone = UINT32_MAX;
    counts_.assign(n + 1, 0);
    chunks_.resize(edges_.size());
    double x0 = INFINITY, x1 = -INFINITY, y0 = INFINITY, y1 = -INFINITY;
    for (std::size_t i = 0; i < edges_.size(); ++i) {
        const Edge& e = edges_[i];
        if (e.y1 <= top_ || e.y0 >= bottom_) {
            chunks_[i] = kGone;
            continue;
        }
        x0 = std::min(x0, std::min(e.x0, e.x1));
        x1 = std::max(x1, std::max(e.x0, e.x1));
        y0 = std::min(y0, e.y0);
        y1 = std::max(y1, e.y1);
        // Here y0 lies within [top_, bottom_), so its floor fits an int. With top 20, an edge from
        // 35.5 goes to slot (32 - 16) / 16 + 1 = 2.
        const std::uint32_t c =
            e.y0 < top_ ? 0
                        : static_cast<std::uint32_t>(
                              (ChunkOf(static_cast<int>(std::floor(e.y0))) - first) / kChunkRows) +
                              1;
        chunks_[i] = c;
        // Counted one place up, so that the running sum leaves in counts_[c] the index where slot
        // c starts.
        ++counts_[c + 1];
    }
    bounds_ = x0 <= x1 ? Rect{x0, y0, x1, y1} : Rect{};
    for (std::size_t i = 1; i <= n; ++i)
        counts_[i] += counts_[i - 1];
    sorted_.resize(counts_[n]);
    // Walking in insertion order keeps edges of one slot in the order they were added.
    for (std::size_t i = 0; i < edges_.size(); ++i)
        if (chunks_[i] != kGone)
            sorted_[counts_[chunks_[i]]++] = edges_[i];
    edges_.swap(sorted_);
}

// The spill limit and its callback stay set.
void Polygon::Clear() {
    edges_.clear();
    bounds_ = Rect{};
    top_ = INT_MIN;
    bottom_ = INT_MAX;
}

}  // namespace svgf::raster
