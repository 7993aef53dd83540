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

// Pieces of edges whose ends lie within this many pixels of the device's
// origin are added on the fixed grid; their x times 512 stays far inside 64
// bits.
constexpr double kFixedRange = 1 << 30;

// x on the grid of 1/256 pixel, rounded to the nearest; |x| < kFixedRange.
inline std::int64_t ToFixed(double x) {
    constexpr double kBias = 1099511627776.0;  // 2^40 keeps the sum positive
    return static_cast<std::int64_t>(x * 256 + (kBias + 0.5)) - static_cast<std::int64_t>(kBias);
}

// Floor and ceiling of a value within the range of int.
inline int FloorInt(double v) {
    const int i = static_cast<int>(v);
    return i - (static_cast<double>(i) > v);
}
inline int CeilInt(double v) {
    const int i = static_cast<int>(v);
    return i + (static_cast<double>(i) < v);
}

// v / 2, rounded half away from zero, as Round does.
inline std::int64_t HalfAway(std::int64_t v) {
    return (v + (v < 0 ? -1 : 1)) / 2;
}

}  // namespace

// One row's cells and the marks of the cells set.
struct CoverageRasteriser::RowCells {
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

    // The columns the polygon reaches, held inside the box before they
    // become integers.
    const int soonLeft = static_cast<int>(
        std::clamp(std::floor(b.x0), static_cast<double>(box.x0), static_cast<double>(box.x1)));
    const int soonRight = static_cast<int>(
        std::clamp(std::ceil(b.x1), static_cast<double>(box.x0), static_cast<double>(box.x1)));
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
        // The target's rows are fetched while the edges are added up.
        sink.Soon(r0, r1, soonLeft, soonRight);
        for (const Edge* e : active_)
            Accumulate(*e, r0, r1);
        for (int y = r0; y < r1; ++y)
            Sweep(y, rule, sink);
    }
}

void CoverageRasteriser::Begin(const PixelBox& clip) {
    box_ = clip;
    box_.x1 = std::min(box_.x1, box_.x0 + kMaxClipWidth);
    if (box_.Empty()) {
        box_ = {};
        return;
    }
    chunkTop_ = box_.y0;
    cellsPerRow_ = box_.x1 - box_.x0 + 2;
    wordsPerRow_ = (cellsPerRow_ + 63) / 64;
    const std::size_t rows = static_cast<std::size_t>(box_.y1 - box_.y0);
    const std::size_t cells = static_cast<std::size_t>(cellsPerRow_) * rows;
    const std::size_t words = static_cast<std::size_t>(wordsPerRow_) * rows;
    if (cells_.size() < cells)
        cells_.resize(cells, 0);
    if (touched_.size() < words)
        touched_.resize(words, 0);
}

void CoverageRasteriser::Add(const Polygon& part) {
    if (box_.Empty())
        return;
    for (const Edge& e : part.Edges())
        Accumulate(e, box_.y0, box_.y1);
}

void CoverageRasteriser::End(FillRule rule, SpanSink& sink) {
    for (int y = box_.y0; y < box_.y1; ++y)
        Sweep(y, rule, sink);
    box_ = {};
}

void CoverageRasteriser::Accumulate(const Edge& e, int r0, int r1) {
    const double ya = std::max(e.y0, static_cast<double>(r0));
    const double yb = std::min(e.y1, static_cast<double>(r1));
    if (!(ya < yb))
        return;
    const double lo = std::min(e.x0, e.x1), hi = std::max(e.x0, e.x1);
    // Every x from the edge's own line, so that a row's cells never depend on
    // where the chunk or the band began, nor on where an edge on the same
    // line ended; the bottom of one row is the top of the next. The ends are
    // the edge's own; x is held between them.
    auto xAt = [&](double y) {
        if (y <= e.y0)
            return e.x0;
        if (y >= e.y1)
            return e.x1;
        const double x = e.c + y * e.slope;
        if (x >= lo && x <= hi)
            return x;
        if (x < lo)
            return lo;
        if (x > hi)
            return hi;
        // Not a number, for a line out of the range of doubles.
        return e.x0 + (e.x1 - e.x0) * ((y - e.y0) / (e.y1 - e.y0));
    };
    // ya and yb lie within the chunk's rows: whole ints, so floor and ceil
    // by truncation.
    const int first = FloorInt(ya);
    const int last = CeilInt(yb);
    const std::size_t r = static_cast<std::size_t>(first - chunkTop_);
    RowCells cells{cells_.data() + r * static_cast<std::size_t>(cellsPerRow_),
                   touched_.data() + r * static_cast<std::size_t>(wordsPerRow_)};
    const std::int64_t x0 = box_.x0, x1 = box_.x1;
    double ys = std::max(e.y0, static_cast<double>(first));
    double xs = xAt(ys);
    for (int row = first; row < last; ++row) {
        const double ye = std::min(e.y1, static_cast<double>(row) + 1);
        if (!(ys < ye))
            break;
        const double xe = xAt(ye);
        // The ends stand on the 1/256 grid: the height is a whole number of
        // units.
        const std::int64_t h = static_cast<std::int64_t>((ye - ys) * 256 + 0.5) * e.winding;
        const double xa = std::min(xs, xe), xb = std::max(xs, xe);
        if (xa > -kFixedRange && xb < kFixedRange) {
            const std::int64_t a = ToFixed(xa), b = ToFixed(xb);
            const std::int64_t ca = a >> 8;
            if (ca >= x0 && ca < x1 && (b - 1) >> 8 <= ca) {
                // Within one column inside the box, the common case: as
                // AddFixed adds it.
                const std::int64_t base = ca * 256;
                const std::int64_t shift = HalfAway(h * ((a - base) + (b - base)));
                const int c = static_cast<int>(ca - x0);
                cells.Add(c, h * 256 - shift);
                cells.Add(c + 1, shift);
            } else {
                AddFixed(cells, a, b, h);
            }
        } else {
            AddFar(cells, xa, xb, h * 256);
        }
        cells.cells += cellsPerRow_;
        cells.marks += wordsPerRow_;
        ys = ye;
        xs = xe;
    }
}

// A piece of an edge within one row, from device x a to b (a <= b) on the
// grid of 1/256 pixel, over a height h in 1/256 of a pixel (signed by
// winding). A cell holds the change of coverage from its left neighbour, so
// that a running sum along the row gives each pixel's signed area. The height
// is shared out along x through whole columns of the device, so that any left
// side of the box takes the same part of it; integers throughout, the heights
// shared out to the columns by a running division.
void CoverageRasteriser::AddFixed(const RowCells& cells, std::int64_t a, std::int64_t b,
                                  std::int64_t h) const {
    const std::int64_t left = static_cast<std::int64_t>(box_.x0) * 256;
    const std::int64_t right = static_cast<std::int64_t>(box_.x1) * 256;
    if (b <= left) {
        // Wholly left of the box: every pixel of the row lies right of it.
        cells.Add(0, h * 256);
        return;
    }
    if (a >= right)
        return;  // only pixels right of the box lie right of it
    const std::int64_t ca = a >> 8;
    const std::int64_t cl = b > a ? (b - 1) >> 8 : ca;
    if (ca == cl) {
        // Within one column, which lies inside the box.
        const std::int64_t base = ca * 256;
        const std::int64_t shift = HalfAway(h * ((a - base) + (b - base)));
        const int c = static_cast<int>(ca - box_.x0);
        cells.Add(c, h * 256 - shift);
        cells.Add(c + 1, shift);
        return;
    }
    // Across columns: the part of the height left of column boundary x is
    // round(|h| (x - a) / w), the numerators of successive boundaries growing
    // by 512 |h|.
    const std::int64_t sign = h < 0 ? -1 : 1;
    const std::int64_t hs = h * sign;
    const std::int64_t w = b - a;
    const std::int64_t den = 2 * w;
    auto upTo = [&](std::int64_t x) { return (2 * hs * (x - a) + w) / den; };
    std::int64_t c = ca, done = 0;
    if (c < box_.x0) {
        done = upTo(left);
        cells.Add(0, sign * done * 256);
        c = box_.x0;
    }
    const std::int64_t end = std::min<std::int64_t>(cl, box_.x1 - 1);
    std::int64_t q = 0, rem = 0, qs = 0, rs = 0;
    for (const std::int64_t from = c; c <= end; ++c) {
        std::int64_t to;
        if (c == cl) {
            to = hs;
        } else if (c == from) {
            const std::int64_t n = 2 * hs * ((c + 1) * 256 - a) + w;
            q = n / den;
            rem = n % den;
            to = q;
        } else {
            if (c == from + 1) {
                qs = 512 * hs / den;
                rs = 512 * hs % den;
            }
            q += qs;
            rem += rs;
            if (rem >= den) {
                rem -= den;
                ++q;
            }
            to = q;
        }
        const std::int64_t base = c * 256;
        const std::int64_t fa = std::max<std::int64_t>(a - base, 0);
        const std::int64_t fb = std::min<std::int64_t>(b - base, 256);
        const std::int64_t piece = to - done;
        const std::int64_t shift = (piece * (fa + fb) + 1) >> 1;
        const int k = static_cast<int>(c - box_.x0);
        cells.Add(k, sign * (piece * 256 - shift));
        cells.Add(k + 1, sign * shift);
        done = to;
    }
}

// A piece reaching beyond the range of the fixed grid, in doubles; d is its
// height in cell units.
void CoverageRasteriser::AddFar(const RowCells& cells, double xa, double xb, std::int64_t d) const {
    const double left = box_.x0, right = box_.x1;
    if (xb <= left) {
        cells.Add(0, d);
        return;
    }
    if (xa >= right)
        return;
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
