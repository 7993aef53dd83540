#include "hostlib/raster/solid.h"

#include <algorithm>
#include <cmath>

namespace svgf::raster {
namespace {

// x * a / 255 for each byte of x, rounded.
std::uint32_t MulBytes(std::uint32_t x, std::uint32_t a) {
    std::uint32_t lo = (x & 0x00FF00FFu) * a + 0x00800080u;
    lo = ((lo + ((lo >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    std::uint32_t hi = ((x >> 8) & 0x00FF00FFu) * a + 0x00800080u;
    hi = (hi + ((hi >> 8) & 0x00FF00FFu)) & 0xFF00FF00u;
    return lo | hi;
}

std::uint32_t Component(double v) {
    // Cairo keeps colours in 16 bits and pixels take the high byte.
    const double c = std::clamp(std::isfinite(v) ? v : 0.0, 0.0, 1.0);
    return static_cast<std::uint32_t>(c * 65535.0 + 0.5) >> 8;
}

}  // namespace

SolidColour MakeSolidColour(double r, double g, double b, double a) {
    const double alpha = std::clamp(std::isfinite(a) ? a : 0.0, 0.0, 1.0);
    const std::uint32_t A = Component(alpha);
    auto pre = [&](double v) {
        const double c = std::clamp(std::isfinite(v) ? v : 0.0, 0.0, 1.0);
        return Component(c * alpha);
    };
    return {A << 24 | pre(r) << 16 | pre(g) << 8 | pre(b)};
}

void BlendSpans(const PixelTarget& target, SolidColour colour, int y, const Span* spans,
                std::size_t count) {
    auto* row = reinterpret_cast<std::uint32_t*>(target.origin + (y - target.top) * target.stride);
    const std::uint32_t src = colour.pixel;
    const std::uint32_t force = target.opaque ? 0xFF000000u : 0u;
    for (std::size_t i = 0; i < count; ++i) {
        std::uint32_t* p = row + (spans[i].x - target.left);
        std::uint32_t* end = p + spans[i].length;
        const std::uint32_t c = spans[i].coverage;
        const std::uint32_t s = c == 255 ? src : MulBytes(src, c);
        if ((s >> 24) == 255) {
            std::fill(p, end, s);
        } else if (s != 0) {
            // Premultiplied pixels never exceed their alpha, so the sum of
            // the source and what shows through stays within each byte.
            const std::uint32_t through = 255u - (s >> 24);
            for (; p < end; ++p)
                *p = s + MulBytes(*p | force, through);
        }
    }
}

}  // namespace svgf::raster
