#include "hostlib/raster/coverage.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "hostlib/raster/raster_limits.h"

namespace svgf::raster {
namespace {

// Cells hold areas in units of 1/65536 of a pixel: heights in 1/256 of a
// pixel (edges' ends stand on that grid) times widths in 1/256. Sums are
// exact integers, taken modulo 2^32 (a whole turn of winding is 65536), so a
// pixel's coverage depends neither on the order its edges come in nor on how
// a band cut the outline's far parts.
constexpr std::int64_t kFull = 65536;

// Rounds half away from zero; for the magnitudes of cell areas only.
inline std::int64_t Round(double v) {
    return static_cast<std::int64_t>(v < 0 ? v - 0.5 : v + 0.5);
}

std::uint8_t CoverageOf(std::uint32_t sum, FillRule rule) {
    std::int64_t a;
    if (rule == FillRule::kEvenOdd) {
        a = sum & (2 * kFull - 1);
        if (a > kFull)
            a = 2 * kFull - a;
    } else {
        a = std::min<std::int64_t>(
            std::abs(static_cast<std::int64_t>(static_cast<std::int32_t>(sum))), kFull);
    }
    return static_cast<std::uint8_t>((a * 255 + kFull / 2) >> 16);
}

// One row's cells and the marks of the cells set.
struct RowCells {
    std::uint32_t* cells;
    std::uint64_t* marks;

    void Add(int column, std::int64_t value) const {
        cells[column] += static_cast<std::uint32_t>(value);
        marks[column >> 6] |= std::uint64_t{1} << (column & 63);
    }
    // A piece within one column, at mean position `mean` (0 to 1 across it)
    // over height d: the column gets the area left of the piece's right
    // side, the next one the rest of d, so that the two always sum to d.
    void AddPiece(int column, double mean, std::int64_t d) const {
        const std::int64_t right = Round(static_cast<double>(d) * mean);
        Add(column, d - right);
        Add(column + 1, right);
    }
};

}  // namespace

void CoverageRasteriser::Fill(const Polygon& polygon, FillRule rule, const PixelBox& clip,
                              SpanSink& sink) {
    const Rect& b = polygon.Bounds();
    if (polygon.Empty() || b.Empty() || clip.Empty())
        return;
    // The clip box cut to the polygon's rows and to its right side; its left
    // side stays, so that every cell stands where it stands in every band.
    PixelBox box = clip;
    box.x1 = std::min(box.x1, box.x0 + kMaxClipWidth);
    // Held within the box before they become integers: the bounds may lie
    // anywhere in the rasteriser's range.
    if (b.x1 < box.x1)
        box.x1 = static_cast<int>(std::ceil(std::max(b.x1, static_cast<double>(box.x0))));
    box.y0 = std::max(box.y0, polygon.Top());
    box.y1 = std::min(box.y1, polygon.Bottom());
    if (box.Empty())
        return;
    if (b.y0 > box.y0)
        box.y0 = static_cast<int>(std::floor(std::min(b.y0, static_cast<double>(box.y1))));
    if (b.y1 < box.y1)
        box.y1 = static_cast<int>(std::ceil(std::max(b.y1, static_cast<double>(box.y0))));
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
        cells_.resize(cells, 0);
    if (touched_.size() < words)
        touched_.resize(words, 0);
    active_.clear();

    const std::vector<Edge>& edges = polygon.Edges();
    std::size_t next = 0;
    for (int top = ChunkOf(box.y0); top < box.y1; top += kChunkRows) {
        const int r0 = std::max(top, box.y0);
        const int r1 = std::min(top + kChunkRows, box.y1);
        chunkTop_ = top;
        // Edges that ended above the chunk go; those that begin in it come.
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
        // depend on where the chunk or the band began.
        const double ys = std::max(e.y0, static_cast<double>(row));
        const double ye = std::min(e.y1, static_cast<double>(row) + 1);
        if (!(ys < ye))
            continue;
        double xs, xe;
        if (steep) {
            xs = e.x0 + (ys - e.y0) * slope;
            xe = e.x0 + (ye - e.y0) * slope;
        } else {
            xs = e.x0 + dx * std::clamp((ys - e.y0) / height, 0.0, 1.0);
            xe = e.x0 + dx * std::clamp((ye - e.y0) / height, 0.0, 1.0);
        }
        // The ends stand on the 1/256 grid: the height is a whole number of
        // units.
        const std::int64_t d = Round((ye - ys) * static_cast<double>(kFull)) * e.winding;
        AddRow(row, std::min(xs, xe), std::max(xs, xe), d);
    }
}

// Adds a piece of an edge within one row, from device x xa to xb (xa <= xb)
// over a height d (signed by winding). A cell holds the change of coverage
// from its left neighbour, so that a running sum along the row gives each
// pixel's signed area. The height is shared out along x through whole
// columns of the device, so that any left side of the box takes the same
// part of it.
void CoverageRasteriser::AddRow(int row, double xa, double xb, std::int64_t d) {
    const std::size_t r = static_cast<std::size_t>(row - chunkTop_);
    const RowCells cells{cells_.data() + r * static_cast<std::size_t>(cellsPerRow_),
                         touched_.data() + r * static_cast<std::size_t>(wordsPerRow_)};
    const double left = box_.x0, right = box_.x1;
    if (xb <= left) {
        // Wholly left of the box: every pixel of the row lies right of it.
        cells.Add(0, d);
        return;
    }
    if (xa >= right)
        return;  // only pixels right of the box lie right of it
    const double span = xb - xa;
    const double c0 = std::floor(xa), c1 = std::ceil(xb) - 1;
    if (c0 >= c1 || span < 1e-9) {
        // Within one column (the box's left side, a whole column, cannot cut it).
        const int c = static_cast<int>(std::max(c0, left) - left);
        if (c0 < left)
            cells.Add(0, d);
        else
            cells.AddPiece(c, (xa + xb) / 2 - c0, d);
        return;
    }
    // The part of d left of device column boundary x.
    auto upTo = [&](double x) -> std::int64_t {
        if (x <= xa)
            return 0;
        if (x >= xb)
            return d;
        return Round(static_cast<double>(d) * ((x - xa) / span));
    };
    double column = c0;
    std::int64_t done = 0;
    if (column < left) {
        done = upTo(left);
        cells.Add(0, done);
        column = left;
    }
    const double end = std::min(c1, right - 1);
    for (; column <= end; column += 1) {
        const double x0 = std::max(xa, column), x1 = std::min(xb, column + 1);
        const std::int64_t to = upTo(column + 1);
        cells.AddPiece(static_cast<int>(column - left), (x0 + x1) / 2 - column, to - done);
        done = to;
    }
}

void CoverageRasteriser::Sweep(int y, FillRule rule, SpanSink& sink) {
    const std::size_t r = static_cast<std::size_t>(y - chunkTop_);
    std::uint32_t* cells = cells_.data() + r * static_cast<std::size_t>(cellsPerRow_);
    std::uint64_t* words = touched_.data() + r * static_cast<std::size_t>(wordsPerRow_);
    const int width = box_.x1 - box_.x0;
    spans_.clear();
    std::uint32_t sum = 0;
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
