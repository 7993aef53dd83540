#include "hostlib/raster/coverage.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "hostlib/raster/raster_limits.h"

namespace svgf::raster {
namespace {

std::uint8_t CoverageOf(float sum, FillRule rule) {
    float a = std::fabs(sum);
    if (rule == FillRule::kEvenOdd) {
        a = std::fmod(a, 2.0f);
        if (a > 1.0f)
            a = 2.0f - a;
    } else if (a > 1.0f) {
        a = 1.0f;
    }
    return static_cast<std::uint8_t>(a * 255.0f + 0.5f);
}

}  // namespace

void CoverageRasteriser::Fill(const Polygon& polygon, FillRule rule, const PixelBox& clip,
                              SpanSink& sink) {
    const Rect& b = polygon.Bounds();
    if (polygon.Empty() || b.Empty() || clip.Empty())
        return;
    // The clip box cut to the polygon's pixels.
    PixelBox box = clip;
    box.x1 = std::min(box.x1, box.x0 + kMaxClipWidth);
    if (b.x1 < box.x1)
        box.x1 = static_cast<int>(std::ceil(b.x1));
    box.y0 = std::max(box.y0, polygon.Top());
    box.y1 = std::min(box.y1, polygon.Bottom());
    if (b.y0 > box.y0)
        box.y0 = static_cast<int>(std::floor(b.y0));
    if (b.y1 < box.y1)
        box.y1 = static_cast<int>(std::ceil(b.y1));
    // Columns left of the polygon hold no cell; the box keeps its left side
    // only where the polygon reaches it.
    if (b.x0 > box.x0)
        box.x0 = static_cast<int>(std::floor(b.x0));
    if (box.Empty())
        return;
    box_ = box;
    const int width = box.x1 - box.x0;
    cellsPerRow_ = width + 2;
    wordsPerRow_ = (cellsPerRow_ + 63) / 64;
    // Every cell and mark a fill sets is cleared again by its row's sweep, so
    // the buffers only ever grow and are never wiped.
    const std::size_t cells = static_cast<std::size_t>(cellsPerRow_) * kChunkRows;
    const std::size_t words = static_cast<std::size_t>(wordsPerRow_) * kChunkRows;
    if (cells_.size() < cells)
        cells_.resize(cells, 0.0f);
    if (touched_.size() < words)
        touched_.resize(words, 0);
    active_.clear();

    const std::vector<Edge>& edges = polygon.Edges();
    std::size_t next = 0;
    for (int top = ChunkOf(box.y0); top < box.y1; top += kChunkRows) {
        const int r0 = std::max(top, box.y0);
        const int r1 = std::min(top + kChunkRows, box.y1);
        chunkTop_ = top;
        // Edges that ended above the chunk go; those that begin in it come,
        // in their order, behind the ones already there.
        std::erase_if(active_, [&](const Edge* e) { return e->y1 <= r0; });
        while (next < edges.size() && edges[next].y0 < top + kChunkRows) {
            if (edges[next].y1 > r0)
                active_.push_back(&edges[next]);
            ++next;
        }
        if (active_.empty()) {
            if (next == edges.size())
                break;
            continue;
        }
        for (const Edge* e : active_)
            Accumulate(*e, r0, r1);
        for (int y = r0; y < r1; ++y)
            Sweep(y, rule, sink);
    }
}

void CoverageRasteriser::Accumulate(const Edge& e, int r0, int r1) {
    const double ya = std::max(e.y0, static_cast<double>(r0));
    const double yb = std::min(e.y1, static_cast<double>(r1));
    if (!(ya < yb))
        return;
    const double height = e.y1 - e.y0;
    const double dx = e.x1 - e.x0;
    // The slope, unless it overflows for an edge of almost no height.
    const double slope = dx / height;
    const bool steep = std::isfinite(slope);
    const int first = static_cast<int>(std::floor(ya));
    const int last = static_cast<int>(std::ceil(yb));
    for (int row = first; row < last; ++row) {
        // Everything from the edge's own ends, so that a row's cells never
        // depend on where the chunk began.
        const double ys = std::max(e.y0, static_cast<double>(row));
        const double ye = std::min(e.y1, static_cast<double>(row) + 1);
        if (!(ys < ye))
            continue;
        double xs, xe;
        if (steep) {
            xs = e.x0 + (ys - e.y0) * slope - box_.x0;
            xe = e.x0 + (ye - e.y0) * slope - box_.x0;
        } else {
            xs = e.x0 + dx * std::clamp((ys - e.y0) / height, 0.0, 1.0) - box_.x0;
            xe = e.x0 + dx * std::clamp((ye - e.y0) / height, 0.0, 1.0) - box_.x0;
        }
        AddRow(row, std::min(xs, xe), std::max(xs, xe), (ye - ys) * e.winding);
    }
}

void CoverageRasteriser::AddCell(int row, int column, float value) {
    const std::size_t r = static_cast<std::size_t>(row - chunkTop_);
    cells_[r * static_cast<std::size_t>(cellsPerRow_) + static_cast<std::size_t>(column)] += value;
    touched_[r * static_cast<std::size_t>(wordsPerRow_) + static_cast<std::size_t>(column >> 6)] |=
        std::uint64_t{1} << (column & 63);
}

// Adds a piece of an edge within one row, from column position ua to ub
// (ua <= ub, relative to the box) over a height dy (signed by winding). A
// cell holds the change of coverage from its left neighbour, so that a
// running sum along the row gives each pixel's signed area.
void CoverageRasteriser::AddRow(int row, double ua, double ub, double dy) {
    const double width = box_.x1 - box_.x0;
    if (ub <= 0) {
        // Wholly left of the box: every pixel of the row lies right of it.
        AddCell(row, 0, static_cast<float>(dy));
        return;
    }
    if (ua >= width)
        return;  // only pixels right of the box lie right of it
    const double span = ub - ua;
    if (ua < 0) {
        const double left = dy * (-ua / span);
        AddCell(row, 0, static_cast<float>(left));
        dy -= left;
        ua = 0;
    }
    if (ub > width) {
        dy -= dy * ((ub - width) / span);
        ub = width;
    }
    const int c0 = std::min(static_cast<int>(ua), static_cast<int>(width) - 1);
    const int c1 =
        std::max(c0, std::min(static_cast<int>(std::ceil(ub)) - 1, static_cast<int>(width) - 1));
    if (c0 == c1 || ub - ua < 1e-9) {
        const int c = c0;
        const double mean = (ua + ub) / 2 - c;
        AddCell(row, c, static_cast<float>(dy * (1 - mean)));
        AddCell(row, c + 1, static_cast<float>(dy * mean));
        return;
    }
    const double slope = dy / (ub - ua);
    double x = ua;
    for (int c = c0; c <= c1; ++c) {
        const double xn = std::min(static_cast<double>(c) + 1, ub);
        const double d = (xn - x) * slope;
        const double mean = (x + xn) / 2 - c;
        AddCell(row, c, static_cast<float>(d * (1 - mean)));
        AddCell(row, c + 1, static_cast<float>(d * mean));
        x = xn;
    }
}

void CoverageRasteriser::Sweep(int y, FillRule rule, SpanSink& sink) {
    const std::size_t r = static_cast<std::size_t>(y - chunkTop_);
    float* cells = cells_.data() + r * static_cast<std::size_t>(cellsPerRow_);
    std::uint64_t* words = touched_.data() + r * static_cast<std::size_t>(wordsPerRow_);
    const int width = box_.x1 - box_.x0;
    spans_.clear();
    float sum = 0;
    int from = -1;  // the start of the run of the current sum
    auto emit = [&](int x0, int x1) {
        if (x1 > width)
            x1 = width;
        if (x0 >= x1)
            return;
        const std::uint8_t c = CoverageOf(sum, rule);
        if (c == 0)
            return;
        if (!spans_.empty() && spans_.back().coverage == c &&
            spans_.back().x + spans_.back().length == x0 + box_.x0) {
            spans_.back().length += x1 - x0;
            return;
        }
        spans_.push_back({x0 + box_.x0, x1 - x0, c});
    };
    for (int w = 0; w < wordsPerRow_; ++w) {
        std::uint64_t bits = words[w];
        if (bits == 0)
            continue;
        words[w] = 0;
        while (bits != 0) {
            const int x = w * 64 + std::countr_zero(bits);
            bits &= bits - 1;
            if (from >= 0)
                emit(from, x);
            sum += cells[x];
            cells[x] = 0;
            from = x;
        }
    }
    if (from >= 0)
        emit(from, width);
    if (!spans_.empty())
        sink.Row(y, spans_.data(), spans_.size());
}

}  // namespace svgf::raster
