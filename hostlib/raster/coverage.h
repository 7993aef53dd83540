// Analytic coverage: the exact signed area of a polygon in every pixel of a
// clip box, accumulated per cell (no sub-rows), turned into coverage by the
// fill rule and handed out as runs of equal coverage along each row.
#pragma once

#include <cstdint>
#include <vector>

#include "hostlib/raster/polygon.h"

namespace svgf::raster {

enum class FillRule { kNonZero, kEvenOdd };

// Whole device pixels [x0, x1) x [y0, y1).
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Empty() const { return x0 >= x1 || y0 >= y1; }
};

// A run of pixels [x, x + length) of one row with coverage 1..255.
struct Span {
    int x;
    int length;
    std::uint8_t coverage;
};

// Receives the spans of each row that the polygon reaches, top to bottom.
class SpanSink {
  public:
    virtual void Row(int y, const Span* spans, std::size_t count) = 0;
    // Rows [y0, y1) may soon receive spans within columns [x0, x1): a sink
    // may ask for their memory ahead of time. A hint only.
    virtual void Soon(int y0, int y1, int x0, int x1) {
        (void)y0;
        (void)y1;
        (void)x0;
        (void)x1;
    }

  protected:
    ~SpanSink() = default;
};

// Fills polygons; keeps its cell buffers from one fill to the next, so one
// per thread serves every fill of a band. The coverage of a pixel depends on
// the polygon alone, never on the clip box's rows, so bands that split a
// picture paint what one band paints.
class CoverageRasteriser {
  public:
    void Fill(const Polygon& polygon, FillRule rule, const PixelBox& clip, SpanSink& sink);

    // A polygon given in parts, for one whose edges are too many to hold at
    // once: Begin with the rows to fill (their cells are held together, so
    // clip.x1 - clip.x0 + 2 times the rows should stay small), Add every part
    // (any order: the cells' sums are exact), End hands out the spans.
    void Begin(const PixelBox& clip);
    void Add(const Polygon& part);
    void End(FillRule rule, SpanSink& sink);

  private:
    struct RowCells;

    void Accumulate(const Edge& e, int r0, int r1);
    void AddFixed(const RowCells& cells, std::int64_t a, std::int64_t b, std::int64_t h) const;
    void AddFar(const RowCells& cells, double xa, double xb, std::int64_t d) const;
    void Sweep(int row, FillRule rule, SpanSink& sink);

    PixelBox box_;
    int chunkTop_ = 0;
    int cellsPerRow_ = 0;
    int wordsPerRow_ = 0;
    std::vector<std::uint32_t> cells_;
    std::vector<std::uint64_t> touched_;
    std::vector<const Edge*> active_;
    std::vector<Span> spans_;
};

}  // namespace svgf::raster
