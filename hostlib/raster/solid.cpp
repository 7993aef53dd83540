#include "hostlib/raster/solid.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// p[i] = s + p[i] * through / 255 for each byte, over n pixels; `force` is
// or-ed into every pixel first (an opaque target's alpha).
void BlendRun(std::uint32_t* p, std::size_t n, std::uint32_t s, std::uint32_t through,
              std::uint32_t force) {
#if defined(__SSE2__)
    // Four pixels at a time in 16-bit lanes: the same sums as MulBytes, so
    // the bytes come out as the one-pixel loop makes them.
    const __m128i zero = _mm_setzero_si128();
    const __m128i a = _mm_set1_epi16(static_cast<short>(through));
    const __m128i half = _mm_set1_epi16(0x80);
    const __m128i src = _mm_set1_epi32(static_cast<int>(s));
    const __m128i or4 = _mm_set1_epi32(static_cast<int>(force));
    auto mul = [&](__m128i x) {
        __m128i t = _mm_add_epi16(_mm_mullo_epi16(x, a), half);
        t = _mm_add_epi16(t, _mm_srli_epi16(t, 8));
        return _mm_srli_epi16(t, 8);
    };
    for (; n >= 4; n -= 4, p += 4) {
        __m128i v;
        std::memcpy(&v, p, sizeof v);
        v = _mm_or_si128(v, or4);
        const __m128i lo = mul(_mm_unpacklo_epi8(v, zero));
        const __m128i hi = mul(_mm_unpackhi_epi8(v, zero));
        v = _mm_add_epi8(_mm_packus_epi16(lo, hi), src);
        std::memcpy(p, &v, sizeof v);
    }
#endif
    for (; n > 0; --n, ++p)
        *p = s + MulBytes(*p | force, through);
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
            BlendRun(p, static_cast<std::size_t>(end - p), s, 255u - (s >> 24), force);
        }
    }
}

void SolidSink::Soon(int y0, int y1, int x0, int x1) {
    // The cache lines of narrow rows, or the two ends of wide ones, where the
    // pixels of partial coverage are read.
    constexpr int kLine = 16;  // pixels in a cache line of 64 bytes
    if (x0 >= x1)
        return;
    for (int y = y0; y < y1; ++y) {
        const std::uint8_t* row = target_.origin + (y - target_.top) * target_.stride;
        const std::uint8_t* from = row + static_cast<std::ptrdiff_t>(x0 - target_.left) * 4;
        const std::uint8_t* to = row + static_cast<std::ptrdiff_t>(x1 - 1 - target_.left) * 4;
        if (x1 - x0 <= 4 * kLine) {
            for (const std::uint8_t* p = from; p <= to; p += kLine * 4)
                __builtin_prefetch(p, 1);
            __builtin_prefetch(to, 1);
        } else {
            __builtin_prefetch(from, 1);
            __builtin_prefetch(to, 1);
        }
    }
}

}  // namespace svgf::raster
