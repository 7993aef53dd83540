// Solid colour composited over premultiplied 32-bit pixels (alpha in the top
// byte, as Cairo's ARGB32 and RGB24 image surfaces hold them) through the
// coverage of spans.
#pragma once

#include <cstddef>
#include <cstdint>

#include "hostlib/raster/coverage.h"

namespace svgf::raster {

// A colour, premultiplied, packed as the pixels are.
struct SolidColour {
    std::uint32_t pixel = 0;
};

// From components in [0, 1] (not premultiplied), rounded as Cairo rounds a
// source colour.
SolidColour MakeSolidColour(double r, double g, double b, double a);

// The target: rows of pixels, the row of device y at `origin + (y - top) *
// stride` and device x at column x - left. `opaque` marks a surface without
// alpha (RGB24), whose pixels count as opaque whatever their top byte.
struct PixelTarget {
    std::uint8_t* origin = nullptr;
    std::ptrdiff_t stride = 0;
    int left = 0, top = 0;
    bool opaque = false;
};

// Composites the colour over the target through the spans of row y; the
// spans must lie inside the target.
void BlendSpans(const PixelTarget& target, SolidColour colour, int y, const Span* spans,
                std::size_t count);

// A sink that composites every row it receives.
class SolidSink final : public SpanSink {
  public:
    SolidSink(const PixelTarget& target, SolidColour colour) : target_(target), colour_(colour) {}
    void Row(int y, const Span* spans, std::size_t count) override {
        BlendSpans(target_, colour_, y, spans, count);
    }
    void Soon(int y0, int y1, int x0, int x1) override;

  private:
    PixelTarget target_;
    SolidColour colour_;
};

}  // namespace svgf::raster
