// Row conversion for get-row. Delivering a painted picture line by line runs
// through PackRgb for every pixel, so it has a vector path: on x86 with SSSE3
// one byte shuffle turns four storage words into twelve output bytes.
#include "hostlib/imaging/row_convert.h"

#include <algorithm>
#include <cstring>

#include "hostlib/imaging/bitmap_storage.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define SVGF_IMAGING_X86 1
#else
#define SVGF_IMAGING_X86 0
#endif

namespace svgf::imaging {

namespace {

// Four words at a time, in 64-bit halves: two pixels (8 bytes in) give 6 bytes.
void PackRgbScalar(const unsigned char* in, unsigned char* out, std::int32_t pixels) {
    std::int32_t i = 0;
    for (; i + 4 <= pixels; i += 4, in += 16, out += 12) {
        std::uint64_t a, b;
        std::memcpy(&a, in, 8);
        std::memcpy(&b, in + 8, 8);
        // Little-endian words: byte 3 of each is the unused one.
        a = (a & 0xFFFFFFu) | ((a >> 8) & 0xFFFFFF000000u);
        b = (b & 0xFFFFFFu) | ((b >> 8) & 0xFFFFFF000000u);
        const std::uint64_t first = a | (b << 48);
        const std::uint32_t second = static_cast<std::uint32_t>(b >> 16);
        std::memcpy(out, &first, 8);
        std::memcpy(out + 8, &second, 4);
    }
    for (; i < pixels; ++i, in += 4, out += 3) {
        const std::uint32_t p = LoadPixel(in);
        out[0] = static_cast<unsigned char>(p);
        out[1] = static_cast<unsigned char>(p >> 8);
        out[2] = static_cast<unsigned char>(p >> 16);
    }
}

#if SVGF_IMAGING_X86
// Sixteen pixels a loop: four shuffles, three 16-byte stores.
__attribute__((target("ssse3"))) void PackRgbSsse3(const unsigned char* in, unsigned char* out,
                                                   std::int32_t pixels) {
    const __m128i pick = _mm_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1);
    std::int32_t i = 0;
    for (; i + 16 <= pixels; i += 16, in += 64, out += 48) {
        const __m128i a =
            _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in)), pick);
        const __m128i b =
            _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 16)), pick);
        const __m128i c =
            _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 32)), pick);
        const __m128i d =
            _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 48)), pick);
        // a: 12 bytes, then 4 of b | the other 8 of b, 8 of c | 4 of c, 12 of d.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_or_si128(a, _mm_slli_si128(b, 12)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 16),
                         _mm_or_si128(_mm_srli_si128(b, 4), _mm_slli_si128(c, 8)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 32),
                         _mm_or_si128(_mm_srli_si128(c, 8), _mm_slli_si128(d, 4)));
    }
    PackRgbScalar(in, out, pixels - i);
}

bool HasSsse3() {
    static const bool has = __builtin_cpu_supports("ssse3");
    return has;
}
#endif

}  // namespace

void PackRgb(const unsigned char* in, unsigned char* out, std::int32_t pixels) {
#if SVGF_IMAGING_X86
    if (HasSsse3()) {
        PackRgbSsse3(in, out, pixels);
        return;
    }
#endif
    PackRgbScalar(in, out, pixels);
}

void UnpremultiplyRow(const unsigned char* in, unsigned char* out, std::int32_t pixels) {
    for (std::int32_t i = 0; i < pixels; ++i, in += 4, out += 4) {
        const std::uint32_t p = LoadPixel(in);
        const std::uint32_t a = p >> 24;
        auto channel = [&](int shift) -> unsigned char {
            const std::uint32_t c = (p >> shift) & 0xFFu;
            if (a == 0) {
                return 0;
            }
            return static_cast<unsigned char>(std::min<std::uint32_t>(255, (c * 255 + a / 2) / a));
        };
        out[0] = channel(0);
        out[1] = channel(8);
        out[2] = channel(16);
        out[3] = static_cast<unsigned char>(a);
    }
}

}  // namespace svgf::imaging
